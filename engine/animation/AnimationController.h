#pragma once
// The runtime of an animation controller: per layer, the state playing now and, during
// a cross-fade, the state fading in. Driven by Update(dt); evaluated into a pose.
//
// Time. A state's time advances by dt x controller speed x state speed. Normalised
// time is time / length: a looping state keeps counting past 1 (the integer part is
// the number of loops done), a non-looping one stops at its end (or at 0 when it plays
// backwards) and holds its last pose. A state of length 0 reads as normalised time 1.
//
// Cross-fade. CrossFade(state, d) fades the incoming state's weight from 0 to 1 over d
// seconds while both play; until the fade completes the current state stays current
// and the incoming one is the "next" state. Fading again during a fade starts the new
// fade from whichever of the two weighs more now.
//
// Finishing. A non-looping state that reaches its end is reported once per play, by
// TakeFinished() after the Update in which it got there, also when it is fading out.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationControllerDefinition.h"
#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimationTrack.h"

namespace Engine {

struct AnimatorStateInfo {
    bool valid = false;  // false when the layer plays nothing (or has no fade)
    std::int32_t nameHash = 0;
    std::string_view name;  // valid while the controller lives
    float length = 0.0f;    // seconds of the state's clip
    float normalizedTime = 0.0f;
    float speed = 1.0f;  // the state's own speed
    bool loop = false;

    bool IsName(std::string_view other) const { return valid && name == other; }
};

struct AnimationStateFinished {
    int layer = 0;
    std::int32_t nameHash = 0;
    std::string name;
    std::uint64_t playId = 0;  // the play that finished (see LastPlayId)
};

class AnimationController {
public:
    explicit AnimationController(std::shared_ptr<const AnimationControllerDefinition> definition);

    const AnimationControllerDefinition& Definition() const { return *m_definition; }
    int LayerCount() const { return static_cast<int>(m_layers.size()); }
    // -1 when no layer has that name.
    int FindLayer(std::string_view name) const;
    bool HasState(std::string_view name, int layer = 0) const;
    bool HasState(std::int32_t nameHash, int layer = 0) const;

    // Starts a state at once at `normalizedTime`, ending any fade on the layer. A
    // state the layer does not have logs a warning and changes nothing (false).
    bool Play(std::string_view name, int layer = 0, float normalizedTime = 0.0f);
    bool Play(std::int32_t nameHash, int layer = 0, float normalizedTime = 0.0f);
    // Fades into a state over `seconds` from `normalizedTime`; 0 seconds is Play.
    bool CrossFade(std::string_view name, float seconds, int layer = 0, float normalizedTime = 0.0f);
    bool CrossFade(std::int32_t nameHash, float seconds, int layer = 0, float normalizedTime = 0.0f);
    // Each successful Play or CrossFade (and each default state entered) is a new play
    // with its own id, so callers can tell their play's finish from a later one's.
    std::uint64_t LastPlayId() const { return m_lastPlayId; }
    // True while that play is a layer's current or incoming state.
    bool IsPlaying(std::uint64_t playId) const;
    // Every layer stops playing; nothing is keyed until the next Play.
    void Stop();
    // Back to the start: every layer in its default state at time 0, nothing reported.
    void Reset();

    void Update(float deltaTime);
    // The states that finished since the last call, in the order they finished.
    std::vector<AnimationStateFinished> TakeFinished();
    bool HasFinished() const { return !m_finished.empty(); }

    AnimatorStateInfo CurrentStateInfo(int layer = 0) const;
    AnimatorStateInfo NextStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // The incoming state's weight (0..1) during a fade, 0 otherwise.
    float TransitionProgress(int layer = 0) const;
    float CurrentStateWeight(int layer = 0) const { return 1.0f - TransitionProgress(layer); }
    float NextStateWeight(int layer = 0) const { return TransitionProgress(layer); }

    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    float LayerWeight(int layer) const;
    // The base layer always weighs 1; setting it does nothing.
    void SetLayerWeight(int layer, float weight);

    // Every property any state keys, each once, in a fixed order.
    const std::vector<AnimationBinding>& Bindings() const { return m_bindings; }
    // `defaults` holds each binding's value when nothing animates it (the object's
    // own value when the controller was bound), laid out as a pose.
    void Evaluate(const std::vector<Vector4>& defaults, AnimationPose& pose);
    // Changes whenever what Evaluate makes of the same defaults may have changed (a
    // play, a fade, a layer weight, a state's time), so a caller may keep the last pose
    // while it stays the same.
    std::uint64_t PoseChanges() const { return m_poseChanges; }

private:
    struct Playing {
        int state = -1;     // index into the layer's states; -1: nothing
        double time = 0.0;  // seconds, unwrapped
        bool finishReported = false;
        std::uint64_t playId = 0;
    };
    struct Layer {
        Playing current;
        Playing next;
        float fadeDuration = 0.0f;
        float fadeElapsed = 0.0f;
        float weight = 1.0f;
    };
    // Which binding each track of a state drives, and which channels of each binding
    // the state keys (bit per channel).
    struct StateBindings {
        std::vector<int> trackBinding;
        std::vector<int> bindings;              // unique, ascending
        std::vector<std::uint8_t> channelMask;  // parallel to `bindings`
    };

    bool CheckLayer(int layer) const;
    int FindState(int layer, std::int32_t nameHash) const;
    // The state's index, or -1 after logging why there is none.
    int ResolveState(int layer, std::int32_t nameHash, std::string_view label) const;
    bool PlayResolved(int layer, int state, float normalizedTime);
    bool CrossFadeResolved(int layer, int state, float seconds, float normalizedTime);
    const AnimationStateDefinition& StateOf(int layer, const Playing& playing) const;
    // A new play of `state` (with a fresh id) at `normalizedTime`.
    Playing Start(int layer, int state, float normalizedTime);
    void Advance(int layer, Playing& playing, float deltaTime);
    AnimatorStateInfo InfoOf(int layer, const Playing& playing) const;
    float LocalTime(int layer, const Playing& playing) const;
    void SampleState(int layer, const Playing& playing, float weight, const std::vector<Vector4>& below);

    std::shared_ptr<const AnimationControllerDefinition> m_definition;
    std::vector<Layer> m_layers;
    std::vector<std::vector<StateBindings>> m_stateBindings;  // [layer][state]
    std::vector<int> m_defaultStates;                         // per layer; -1: none
    std::vector<AnimationBinding> m_bindings;
    std::vector<AnimationStateFinished> m_finished;
    float m_speed = 1.0f;
    std::uint64_t m_lastPlayId = 0;
    std::uint64_t m_poseChanges = 0;

    // Evaluation scratch, one entry per binding.
    std::vector<Vector4> m_accumulated;
    std::vector<float> m_coveredWeight;
    std::vector<std::array<float, 4>> m_authored;
    std::vector<std::uint32_t> m_layerStamp;
    std::vector<int> m_layerBindings;
    std::uint32_t m_stamp = 0;
};

}  // namespace Engine
