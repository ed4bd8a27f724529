/*
 * Plays named states on a stack of layers and blends their clips into one pose. The constructor
 * gathers the distinct track targets in m_bindings, and everything later refers to them by index.
 * Play and CrossFade set a layer's current and next state, Update moves their times and completes
 * fades, and Evaluate samples them and blends the layers, first to last, over default values given
 * in the order of m_bindings. Finished plays queue up until TakeFinished, and m_poseChanges rises
 * whenever the pose may have changed.
 */
#include "engine/animation/AnimationController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/animation/AnimationNameHash.h"
#include "engine/log/Log.h"
#include "engine/math/MathUtils.h"
#include "engine/math/Rotation.h"

namespace Engine {

namespace {

constexpr std::string_view kTag = "Animation";

std::uint8_t ChannelBits(int first, int count) {
    // First channel 1 with count 2 gives 0b11 shifted by one, so 0b110: y and z.
    return static_cast<std::uint8_t>(((1u << count) - 1u) << first);
}

// The authored form of a pose value, so tracks can overwrite single channels.
std::array<float, 4> ToAuthored(AnimatedProperty property, const Vector4& pose, std::uint8_t keyedChannels) {
    if (property == AnimatedProperty::Rotation) {
        // With all three angles keyed, the Euler form of the pose below is not needed, so the
        // conversion is skipped and zeros hold the places.
        if (keyedChannels == 0b111) return {0.0f, 0.0f, 0.0f, 0.0f};
        const Vector3 euler = EulerAngles(PoseRotation(pose));
        return {euler.x, euler.y, euler.z, 0.0f};
    }
    return {pose.x, pose.y, pose.z, pose.w};
}

Vector4 ToPose(AnimatedProperty property, const std::array<float, 4>& authored) {
    if (property == AnimatedProperty::Rotation) return PoseValue(Euler(authored[0], authored[1], authored[2]));
    return {authored[0], authored[1], authored[2], authored[3]};
}

Vector4 Blend(AnimatedProperty property, const Vector4& from, const Vector4& to, float weight) {
    // Mixing quaternions component by component would not keep unit length, hence Slerp. The other
    // properties mix linearly: from 2 to 6 at weight 0.25 gives 3.
    if (property == AnimatedProperty::Rotation) return PoseValue(Slerp(PoseRotation(from), PoseRotation(to), weight));
    return from + (to - from) * weight;
}

}  // namespace

// A null definition is replaced by an empty one, so the other methods can use m_definition without
// a null check; such a controller simply has no layers.
AnimationController::AnimationController(std::shared_ptr<const AnimationControllerDefinition> definition)
    : m_definition(definition ? std::move(definition) : std::make_shared<const AnimationControllerDefinition>()) {
    const auto& layers = m_definition->layers;
    m_layers.resize(layers.size());
    m_stateBindings.resize(layers.size());
    m_defaultStates.assign(layers.size(), -1);
    for (std::size_t li = 0; li < layers.size(); ++li) {
        // Layer 0 has full weight whatever its definition says; SetLayerWeight and Evaluate keep
        // to the same rule.
        m_layers[li].weight = li == 0 ? 1.0f : layers[li].weight;
        for (const AnimationStateDefinition& state : layers[li].states) {
            StateBindings bindings;
            // A state without a clip still gets an entry, because m_stateBindings is indexed by
            // the state's position in the definition.
            if (!state.clip) {
                m_stateBindings[li].push_back(std::move(bindings));
                continue;
            }
            for (const AnimationTrack& track : state.clip->tracks) {
                // Equal targets share one index across states and layers, which is how a higher
                // layer blends over the same pose value as a lower one. New targets go at the end,
                // so indices already handed out stay valid.
                auto found = std::find(m_bindings.begin(), m_bindings.end(), track.Binding());
                if (found == m_bindings.end()) found = m_bindings.insert(m_bindings.end(), track.Binding());
                const int binding = static_cast<int>(found - m_bindings.begin());
                bindings.trackBinding.push_back(binding);
                // Keeps the state's binding list sorted and free of duplicates, with channelMask
                // parallel to it. Tracks bound to 2, 0 and 2 give trackBinding {2, 0, 2} and
                // bindings {0, 2}, and the mask for 2 joins the channels of both its tracks.
                const auto at = std::lower_bound(bindings.bindings.begin(), bindings.bindings.end(), binding);
                // Taken before the insert, which invalidates the iterator.
                const auto index = at - bindings.bindings.begin();
                if (at == bindings.bindings.end() || *at != binding) {
                    bindings.bindings.insert(at, binding);
                    bindings.channelMask.insert(bindings.channelMask.begin() + index, 0);
                }
                bindings.channelMask[static_cast<std::size_t>(index)] |=
                    ChannelBits(track.FirstChannel(), track.ChannelCount());
            }
            m_stateBindings[li].push_back(std::move(bindings));
        }
        const std::string& defaultState = layers[li].defaultState;
        if (!defaultState.empty()) {
            m_defaultStates[li] = FindState(static_cast<int>(li), AnimationNameHash(defaultState));
            if (m_defaultStates[li] < 0) {
                Log::Warning(kTag, fmt::format("layer {} '{}': default state '{}' is not one of its states", li,
                                               layers[li].name, defaultState));
            }
        }
    }
    const std::size_t count = m_bindings.size();
    m_accumulated.resize(count);
    m_coveredWeight.resize(count);
    m_layerStamp.assign(count, 0);
    m_authored.resize(count);
    // Comes last because it starts the default states found above.
    Reset();
}

int AnimationController::FindLayer(std::string_view name) const {
    const auto& layers = m_definition->layers;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool AnimationController::HasState(std::string_view name, int layer) const {
    return HasState(AnimationNameHash(name), layer);
}

bool AnimationController::HasState(std::int32_t nameHash, int layer) const {
    // The range test must come first, since FindState indexes the layers without checking.
    return layer >= 0 && layer < LayerCount() && FindState(layer, nameHash) >= 0;
}

int AnimationController::FindState(int layer, std::int32_t nameHash) const {
    const auto& states = m_definition->layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameHash == nameHash) return static_cast<int>(i);
    }
    return -1;
}

bool AnimationController::CheckLayer(int layer) const {
    if (layer >= 0 && layer < LayerCount()) return true;
    Log::Error(kTag, fmt::format("layer {} does not exist (the controller has {})", layer, LayerCount()));
    return false;
}

// Logs the reason and returns -1 for a bad layer as well as for an unknown state. PlayResolved and
// CrossFadeResolved can therefore index m_layers after testing the state alone.
int AnimationController::ResolveState(int layer, std::int32_t nameHash, std::string_view label) const {
    if (!CheckLayer(layer)) return -1;
    const int state = FindState(layer, nameHash);
    if (state < 0) Log::Warning(kTag, fmt::format("layer {} has no state '{}'", layer, label));
    return state;
}

const AnimationStateDefinition& AnimationController::StateOf(int layer, const Playing& playing) const {
    return m_definition->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(playing.state)];
}

// The start is given in state lengths: 0.5 in a state of 2 seconds begins at 1 second. A start
// that is not finite becomes 0, and a state that does not loop is held to 0..1. A looping one
// keeps 2.25 as 4.5 seconds, which LocalTime wraps to 0.5. The new playId tells this play from
// earlier plays of the same state.
AnimationController::Playing AnimationController::Start(int layer, int state, float normalizedTime) {
    Playing playing;
    playing.state = state;
    playing.playId = ++m_lastPlayId;
    const AnimationStateDefinition& definition = StateOf(layer, playing);
    float start = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
    if (!definition.loop) start = Clamp01(start);
    playing.time = static_cast<double>(start) * definition.Length();
    return playing;
}

bool AnimationController::Play(std::string_view name, int layer, float normalizedTime) {
    return PlayResolved(layer, ResolveState(layer, AnimationNameHash(name), name), normalizedTime);
}

bool AnimationController::Play(std::int32_t nameHash, int layer, float normalizedTime) {
    return PlayResolved(layer, ResolveState(layer, nameHash, fmt::format("#{}", nameHash)), normalizedTime);
}

// Cuts straight to the state and drops a running fade with both its halves. Being replaced queues
// no finish record for the old plays.
bool AnimationController::PlayResolved(int layer, int state, float normalizedTime) {
    if (state < 0) return false;
    Layer& target = m_layers[static_cast<std::size_t>(layer)];
    target.current = Start(layer, state, normalizedTime);
    target.next = {};
    target.fadeDuration = 0.0f;
    target.fadeElapsed = 0.0f;
    ++m_poseChanges;
    return true;
}

bool AnimationController::CrossFade(std::string_view name, float seconds, int layer, float normalizedTime) {
    return CrossFadeResolved(layer, ResolveState(layer, AnimationNameHash(name), name), seconds, normalizedTime);
}

bool AnimationController::CrossFade(std::int32_t nameHash, float seconds, int layer, float normalizedTime) {
    return CrossFadeResolved(layer, ResolveState(layer, nameHash, fmt::format("#{}", nameHash)), seconds,
                             normalizedTime);
}

bool AnimationController::CrossFadeResolved(int layer, int state, float seconds, float normalizedTime) {
    if (state < 0) return false;
    // The negated comparison sends NaN to the plain cut too. A fade that gets past this line has a
    // duration above 0, which TransitionProgress relies on when dividing.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return PlayResolved(layer, state, normalizedTime);
    Layer& target = m_layers[static_cast<std::size_t>(layer)];
    // A fade from A to B interrupted at 0.6 goes on from B; at 0.4 it goes on from A, and B is
    // dropped.
    if (target.next.state >= 0) {
        // The heavier of the two carries on as the fade's source.
        if (TransitionProgress(layer) >= 0.5f) target.current = target.next;
    }
    // If nothing was playing, current stays empty and Evaluate fades the new state in from the
    // pose below.
    target.next = Start(layer, state, normalizedTime);
    target.fadeDuration = seconds;
    target.fadeElapsed = 0.0f;
    ++m_poseChanges;
    return true;
}

// Looks at both halves of a fade. A play held at its end still counts; one that was replaced,
// faded out or stopped does not.
bool AnimationController::IsPlaying(std::uint64_t playId) const {
    return std::any_of(m_layers.begin(), m_layers.end(), [&](const Layer& layer) {
        return (layer.current.state >= 0 && layer.current.playId == playId) ||
               (layer.next.state >= 0 && layer.next.playId == playId);
    });
}

// Leaves m_finished alone, so records queued earlier can still be taken; Reset clears them as
// well.
void AnimationController::Stop() {
    ++m_poseChanges;
    for (Layer& layer : m_layers) {
        layer.current = {};
        layer.next = {};
        layer.fadeDuration = 0.0f;
        layer.fadeElapsed = 0.0f;
    }
}

void AnimationController::Reset() {
    Stop();  // counts as a pose change
    m_finished.clear();
    for (std::size_t li = 0; li < m_layers.size(); ++li) {
        if (m_defaultStates[li] >= 0) m_layers[li].current = Start(static_cast<int>(li), m_defaultStates[li], 0.0f);
    }
}

void AnimationController::Advance(int layer, Playing& playing, float deltaTime) {
    if (playing.state < 0) return;
    const double before = playing.time;
    const AnimationStateDefinition& state = StateOf(layer, playing);
    const double rate = static_cast<double>(m_speed) * state.speed;
    playing.time += static_cast<double>(deltaTime) * rate;
    // A looping state never reports a finish. Its time runs on past the length, or below zero when
    // played backwards, and LocalTime wraps it for sampling.
    if (state.loop) {
        if (playing.time != before) ++m_poseChanges;
        return;
    }
    const double length = state.Length();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    playing.time = std::clamp(playing.time, 0.0, std::max(length, 0.0));
    // A state held at its end poses the same as last frame.
    if (playing.time != before) ++m_poseChanges;
    // Played backwards, a state ends at 0. With length 2 and rate 1.5, time 1.8 plus a step of 0.2
    // seconds gives 2.1, is clamped to 2 and finishes. finishReported stops a held state from
    // being queued again each frame, and a state of zero length finishes on its first step.
    const bool atEnd = rate >= 0.0 ? playing.time >= length : playing.time <= 0.0;
    if (atEnd && !playing.finishReported) {
        playing.finishReported = true;
        m_finished.push_back({layer, state.nameHash, state.name, playing.playId});
    }
}

void AnimationController::Update(float deltaTime) {
    if (!std::isfinite(deltaTime)) return;
    for (std::size_t li = 0; li < m_layers.size(); ++li) {
        Layer& layer = m_layers[li];
        const int index = static_cast<int>(li);
        Advance(index, layer.current, deltaTime);
        if (layer.next.state < 0) continue;
        ++m_poseChanges;  // the fade moves on
        Advance(index, layer.next, deltaTime);
        // The fade follows the controller's speed but not the state's own: at m_speed 2, a fade of
        // 0.5 seconds takes 0.25. The absolute value lets it complete during backward play, and at
        // speed 0 it stands still.
        layer.fadeElapsed += std::abs(deltaTime * m_speed);
        if (layer.fadeElapsed >= layer.fadeDuration) {
            // The whole play moves over, so its time, playId and finishReported carry on and it is
            // not reported a second time.
            layer.current = layer.next;
            layer.next = {};
            layer.fadeDuration = 0.0f;
            layer.fadeElapsed = 0.0f;
        }
    }
}

std::vector<AnimationStateFinished> AnimationController::TakeFinished() {
    // Hands over the queue and leaves it empty, so a record is delivered once.
    return std::exchange(m_finished, {});
}

AnimatorStateInfo AnimationController::InfoOf(int layer, const Playing& playing) const {
    AnimatorStateInfo info;
    if (playing.state < 0) return info;
    const AnimationStateDefinition& state = StateOf(layer, playing);
    info.valid = true;
    info.nameHash = state.nameHash;
    info.name = state.name;
    info.length = state.Length();
    info.speed = state.speed;
    info.loop = state.loop;
    // Time 5 in a loop of 2 seconds gives 2.5, so the whole part counts completed rounds. Without
    // a length, a state that does not loop reads as 1, which tells a caller waiting for the end
    // that it is there.
    if (info.length > 0.0f) {
        info.normalizedTime = static_cast<float>(playing.time / info.length);
    } else {
        info.normalizedTime = state.loop ? 0.0f : 1.0f;
    }
    return info;
}

AnimatorStateInfo AnimationController::CurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return InfoOf(layer, m_layers[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo AnimationController::NextStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return InfoOf(layer, m_layers[static_cast<std::size_t>(layer)].next);
}

bool AnimationController::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && m_layers[static_cast<std::size_t>(layer)].next.state >= 0;
}

float AnimationController::TransitionProgress(int layer) const {
    // This return also guards the division below, because fadeDuration is 0 while no fade runs.
    if (!IsInTransition(layer)) return 0.0f;
    const Layer& target = m_layers[static_cast<std::size_t>(layer)];
    return Clamp01(target.fadeElapsed / target.fadeDuration);
}

float AnimationController::LayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0.0f;
    return m_layers[static_cast<std::size_t>(layer)].weight;
}

void AnimationController::SetLayerWeight(int layer, float weight) {
    // Layer 0 is refused along with indices out of range, since its weight is fixed at 1.
    if (layer <= 0 || layer >= LayerCount()) return;
    m_layers[static_cast<std::size_t>(layer)].weight = std::isfinite(weight) ? Clamp01(weight) : 0.0f;
    ++m_poseChanges;
}

float AnimationController::LocalTime(int layer, const Playing& playing) const {
    const AnimationStateDefinition& state = StateOf(layer, playing);
    const double length = state.Length();
    // Also keeps a zero length away from the fmod below.
    if (!(length > 0.0)) return 0.0f;
    if (!state.loop) return static_cast<float>(std::clamp(playing.time, 0.0, length));
    double local = std::fmod(playing.time, length);
    // fmod keeps the sign of the time: -0.5 in a loop of 2 seconds stays -0.5 and becomes 1.5
    // here.
    if (local < 0.0) local += length;
    return static_cast<float>(local);
}

// Adds one play's values, scaled by its share of the fade, to m_accumulated and m_coveredWeight.
// Evaluate must have cleared those entries for the current layer first.
void AnimationController::SampleState(int layer, const Playing& playing, float weight,
                                      const std::vector<Vector4>& below) {
    const AnimationStateDefinition& state = StateOf(layer, playing);
    const StateBindings& bindings =
        m_stateBindings[static_cast<std::size_t>(layer)][static_cast<std::size_t>(playing.state)];
    // Starts from the pose of the layers below, so channels without a key keep their values: a
    // clip that keys just position.y leaves x and z as they were.
    for (std::size_t k = 0; k < bindings.bindings.size(); ++k) {
        const int b = bindings.bindings[k];
        m_authored[b] = ToAuthored(m_bindings[b].property, below[b], bindings.channelMask[k]);
    }
    const float time = LocalTime(layer, playing);
    const auto& tracks = state.clip->tracks;
    for (std::size_t t = 0; t < tracks.size(); ++t) tracks[t].Sample(time, m_authored[bindings.trackBinding[t]]);
    for (const int b : bindings.bindings) {
        const AnimatedProperty property = m_bindings[b].property;
        Vector4 value = ToPose(property, m_authored[b]);
        // A quaternion and its negative are the same rotation. Bringing both halves of a fade to
        // the side of the pose below keeps them from cancelling out when summed.
        if (property == AnimatedProperty::Rotation && glm::dot(value, below[b]) < 0.0f) value = -value;
        m_accumulated[b] += value * weight;
        m_coveredWeight[b] += weight;
    }
}

void AnimationController::Evaluate(const std::vector<Vector4>& defaults, AnimationPose& pose) {
    assert(defaults.size() == m_bindings.size() && "Evaluate needs one default value per binding");
    // Bindings that no active state keys keep these defaults and stay unmarked in touched.
    pose.values = defaults;
    pose.values.resize(m_bindings.size());
    pose.touched.assign(m_bindings.size(), 0);
    for (std::size_t li = 0; li < m_layers.size(); ++li) {
        const Layer& layer = m_layers[li];
        const int index = static_cast<int>(li);
        // At progress 0.25 the current state weighs 0.75 and the next 0.25; without a fade the
        // current state has it all.
        const float progress = TransitionProgress(index);
        const std::array<std::pair<const Playing*, float>, 2> instances{
            {{&layer.current, 1.0f - progress}, {&layer.next, progress}}};

        // A fresh stamp per layer shows which bindings are already listed, so one keyed by both
        // states is cleared and listed once, with no need to wipe the stamps in between.
        ++m_stamp;
        m_layerBindings.clear();
        for (const auto& [playing, weight] : instances) {
            if (playing->state < 0) continue;
            for (const int b : m_stateBindings[li][static_cast<std::size_t>(playing->state)].bindings) {
                if (m_layerStamp[b] == m_stamp) continue;
                m_layerStamp[b] = m_stamp;
                m_layerBindings.push_back(b);
                m_accumulated[b] = Vector4(0.0f);
                m_coveredWeight[b] = 0.0f;
            }
        }
        if (m_layerBindings.empty()) continue;
        for (const auto& [playing, weight] : instances) {
            // Both halves read pose.values before the loop below changes it, so they start from
            // the same pose.
            if (playing->state >= 0 && weight > 0.0f) SampleState(index, *playing, weight, pose.values);
        }

        const float layerWeight = li == 0 ? 1.0f : layer.weight;
        for (const int b : m_layerBindings) {
            const AnimatedProperty property = m_bindings[b].property;
            const Vector4& below = pose.values[b];
            // Whatever weight the states leave uncovered comes from below. If only the next state
            // keys a value, with 8 over 4 at progress 0.25, the result is 8 * 0.25 + 4 * 0.75 = 5.
            Vector4 result = m_accumulated[b] + below * std::max(0.0f, 1.0f - m_coveredWeight[b]);
            if (property == AnimatedProperty::Rotation) {
                const float length = glm::length(result);
                // A weighted sum of quaternions is generally shorter than 1 and must be
                // normalised. A sum near zero has no usable direction, so the rotation below
                // stands.
                result = length > 1e-6f ? result / length : below;
            }
            // The layer's weight applies after the fade is resolved, and the next layer builds on
            // the value stored here. A binding is marked as touched even at weight 0, with the
            // value from below.
            pose.values[b] = Blend(property, below, result, layerWeight);
            pose.touched[b] = 1;
        }
    }
}

}  // namespace Engine
