/*
 * Keeps the play time of a timeline and applies it through a graph of one mixer per track. Update
 * advances the time and handles the end, then calls Evaluate, which builds the graph if needed,
 * wraps the time, samples each unmuted track and passes the clips to its mixer. Changing the asset
 * or a binding only drops the graph, so several changes in a row cost one build. The graph must
 * stay unchanged while mixers run, which m_evaluating enforces.
 */
#include "engine/timeline/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"

namespace Engine {

void PlayableDirector::SetPlayableAsset(std::shared_ptr<TimelineAsset> asset) {
    m_playableAsset = std::move(asset);
    RebuildGraph();
}

double PlayableDirector::Duration() const {
    return m_playableAsset ? m_playableAsset->Duration() : 0.0;
}

void PlayableDirector::Play() {
    m_state = PlayState::Playing;
}

void PlayableDirector::Pause() {
    // A stopped director stays stopped rather than becoming paused.
    if (m_state == PlayState::Playing) m_state = PlayState::Paused;
}

void PlayableDirector::Stop() {
    m_state = PlayState::Stopped;
    m_time = m_initialTime;
    RebuildGraph();
    // Raised last, so listeners see the reset time and state, and a Play() called from one is not
    // undone here.
    m_stopped.Raise(*this);
}

double PlayableDirector::WrappedTime() const {
    const double duration = Duration();
    if (m_extrapolationMode == DirectorWrapMode::Loop) {
        if (duration <= 0.0) return 0.0;
        const double wrapped = std::fmod(m_time, duration);
        // fmod keeps the sign of the time: -1 in a timeline of 10 seconds gives -1, which becomes
        // 9.
        return wrapped < 0.0 ? wrapped + duration : wrapped;
    }
    return std::clamp(m_time, 0.0, std::max(duration, 0.0));
}

void PlayableDirector::Evaluate() {
    if (m_evaluating) {
        Log::Error("Timeline", "director on \"" + Name() +
                                   "\" is evaluated again from inside its own evaluation (a nested timeline "
                                   "bound to itself?); skipped");
        return;
    }
    // Comparing the assets also catches a playable asset that was replaced without a RebuildGraph
    // call.
    if (!m_graphBuilt || m_graphAsset != m_playableAsset) BuildGraph();
    m_evaluating = true;

    const double time = WrappedTime();
    // Qualified because the member function Time() hides the class name here.
    const Engine::Time& clock = GetWorld().Time();
    float deltaTime = 0.0f;
    // Only the first evaluation in a frame carries the frame's delta; further ones get 0, so
    // whatever mixers advance by it does not run twice as fast when Evaluate is called again.
    if (clock.FrameCount() != m_lastEvaluatedFrame) {
        deltaTime =
            m_timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? clock.UnscaledDeltaTime() : clock.DeltaTime();
        m_lastEvaluatedFrame = clock.FrameCount();
    }
    TrackFrame frame;
    frame.time = time;
    // The first evaluation after a build reports no movement, which keeps mixers from seeing a
    // jump from a stale time.
    frame.previousTime = m_evaluatedBefore ? m_previousTime : time;
    frame.firstEvaluation = !m_evaluatedBefore;
    frame.deltaTime = deltaTime;
    for (TrackInstance& instance : m_graph) {
        if (!instance.mixer || instance.track->Muted()) continue;
        instance.track->Sample(time, m_scratch);
        frame.clips = m_scratch;
        instance.mixer->Mix(frame);
    }
    m_previousTime = time;
    m_evaluatedBefore = true;
    m_evaluating = false;
}

void PlayableDirector::Update() {
    if (m_state != PlayState::Playing || m_timeUpdateMode == DirectorUpdateMode::Manual) return;
    const Engine::Time& clock = GetWorld().Time();
    m_time += m_timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? clock.UnscaledDeltaTime() : clock.DeltaTime();
    const double duration = Duration();
    if (m_time >= duration) {
        switch (m_extrapolationMode) {
            case DirectorWrapMode::Hold:
                m_time = duration;
                break;
            case DirectorWrapMode::Loop:
                // Keeps the overshoot: 10.3 in a timeline of 10 seconds continues at 0.3.
                m_time = duration > 0.0 ? std::fmod(m_time, duration) : 0.0;
                break;
            case DirectorWrapMode::None:
                m_time = duration;
                // Must come before Stop, which sets the time back and drops the mixers.
                Evaluate();
                Stop();
                return;
        }
    }
    Evaluate();
}

void PlayableDirector::Awake() {
    m_time = m_initialTime;
    if (m_playOnAwake && m_playableAsset) Play();
}

TrackBinding& PlayableDirector::BindingFor(std::string_view track) {
    for (TrackBinding& binding : m_bindings) {
        if (binding.track == track) return binding;
    }
    // The returned reference holds only until the list of bindings next changes.
    m_bindings.push_back({std::string(track), {}, {}});
    return m_bindings.back();
}

void PlayableDirector::SetBinding(std::string_view track, GameObject* object) {
    TrackBinding& binding = BindingFor(track);
    binding.object = object;
    // A binding names either an object or a material, so setting one clears the other; a material
    // left behind would win over the object in MaterialPropertyTrack.
    binding.material.reset();
    RebuildGraph();
}

void PlayableDirector::SetBinding(std::string_view track, std::shared_ptr<Material> material) {
    TrackBinding& binding = BindingFor(track);
    binding.object.Reset();
    binding.material = std::move(material);
    RebuildGraph();
}

void PlayableDirector::ClearBinding(std::string_view track) {
    std::erase_if(m_bindings, [&](const TrackBinding& binding) { return binding.track == track; });
    RebuildGraph();
}

const TrackBinding* PlayableDirector::FindBinding(std::string_view track) const {
    for (const TrackBinding& binding : m_bindings) {
        if (binding.track == track) return &binding;
    }
    return nullptr;
}

void PlayableDirector::RebuildGraph() {
    if (m_evaluating) {
        Log::Error("Timeline", "director on \"" + Name() + "\": its graph cannot change while it is being evaluated");
        return;
    }
    // Clearing the graph during an evaluation would destroy the mixer that is running, hence the
    // check above. Instances hold plain track pointers, so they go before the asset reference that
    // keeps the tracks alive.
    m_graph.clear();
    m_graphAsset.reset();
    m_graphBuilt = false;
    m_evaluatedBefore = false;
}

void PlayableDirector::BuildGraph() {
    m_graph.clear();
    m_graphAsset = m_playableAsset;
    // Set even without an asset, so an empty director does not build again at every evaluation.
    m_graphBuilt = true;
    m_evaluatedBefore = false;
    if (!m_graphAsset) return;
    for (const auto& track : m_graphAsset->Tracks()) {
        const TrackMixerContext context{*this, GetWorld(), FindBinding(track->Name())};
        m_graph.push_back({track.get(), track->CreateMixer(context)});
    }
}

}  // namespace Engine
