#pragma once
// Plays a timeline on its object: a time within the timeline's duration, advanced each
// Update while playing (by scaled or real time), or set by hand (SetTime, then
// Evaluate) in manual mode. Evaluating hands every unmuted track's clips, with their
// weights at the current time, to the track's mixer, which applies them.
//
// At the end: Hold keeps the time at the duration (still playing, showing the last
// frame); Loop wraps round; None evaluates the end once and stops. Stop() sets the
// time back to the initial time without evaluating; what the mixers applied stays.
//
// Bindings name, by track, what a track drives (see TrackBinding.h); the graph of mixers
// is built from the timeline and bindings the first time it is needed and again after
// the asset or a binding changes.
//
// Content:
//   {"type": "PlayableDirector", "m_playableAsset": {"resource": "Timelines/StageMood"},
//    "m_playOnAwake": false, "m_extrapolationMode": "Hold", "m_timeUpdateMode": "Manual",
//    "m_initialTime": 0, "m_bindings": [{"track": "Nested", "object": {"ref": 7}}]}

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TrackBinding.h"
#include "engine/timeline/TrackMixer.h"

namespace Engine {

class Material;

enum class DirectorWrapMode { Hold, Loop, None };
enum class DirectorUpdateMode { GameTime, UnscaledGameTime, Manual };
enum class PlayState { Stopped, Paused, Playing };

class PlayableDirector : public Component {
public:
    const std::shared_ptr<TimelineAsset>& PlayableAsset() const { return m_playableAsset; }
    void SetPlayableAsset(std::shared_ptr<TimelineAsset> asset);
    // The timeline's duration (0 without one).
    double Duration() const;

    // Seconds into the timeline. Setting does not evaluate.
    double Time() const { return m_time; }
    void SetTime(double seconds) { m_time = seconds; }
    double InitialTime() const { return m_initialTime; }
    void SetInitialTime(double seconds) { m_initialTime = seconds; }

    DirectorWrapMode ExtrapolationMode() const { return m_extrapolationMode; }
    void SetExtrapolationMode(DirectorWrapMode mode) { m_extrapolationMode = mode; }
    DirectorUpdateMode TimeUpdateMode() const { return m_timeUpdateMode; }
    void SetTimeUpdateMode(DirectorUpdateMode mode) { m_timeUpdateMode = mode; }
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }

    PlayState State() const { return m_state; }
    // Starts (or goes on) advancing from the current time; in manual mode nothing
    // advances by itself.
    void Play();
    void Pause();
    void Resume() { Play(); }
    // Back to the initial time, not evaluated; raises Stopped().
    void Stop();
    // Applies the timeline at the current time now (wrapped as the mode says).
    void Evaluate();

    // Bindings by track name; replacing one rebuilds the graph.
    void SetBinding(std::string_view track, GameObject* object);
    void SetBinding(std::string_view track, std::shared_ptr<Material> material);
    void ClearBinding(std::string_view track);
    const TrackBinding* FindBinding(std::string_view track) const;
    // Drops the mixers; the next evaluation builds them again.
    void RebuildGraph();

    Event<PlayableDirector&>& Stopped() { return m_stopped; }

    void Awake() override;
    void Update() override;

private:
    friend void RegisterTimelineTypes();

    struct TrackInstance {
        const TrackAsset* track = nullptr;
        std::unique_ptr<TrackMixer> mixer;
    };

    void BuildGraph();
    double WrappedTime() const;
    TrackBinding& BindingFor(std::string_view track);

    std::shared_ptr<TimelineAsset> m_playableAsset;
    bool m_playOnAwake = true;
    DirectorWrapMode m_extrapolationMode = DirectorWrapMode::Hold;
    DirectorUpdateMode m_timeUpdateMode = DirectorUpdateMode::GameTime;
    double m_initialTime = 0.0;
    std::vector<TrackBinding> m_bindings;

    double m_time = 0.0;
    PlayState m_state = PlayState::Stopped;
    std::vector<TrackInstance> m_graph;
    std::shared_ptr<TimelineAsset> m_graphAsset;  // the asset the graph was built from
    bool m_graphBuilt = false;
    double m_previousTime = 0.0;
    bool m_evaluatedBefore = false;
    bool m_evaluating = false;
    std::int64_t m_lastEvaluatedFrame = -1;
    std::vector<ClipState> m_scratch;
    Event<PlayableDirector&> m_stopped;
};

}  // namespace Engine
