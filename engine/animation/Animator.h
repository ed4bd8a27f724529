#pragma once
// Plays an animation controller on its object: named states with their clips, cross-
// fades, layers and speed, keyed onto the object and its children (their Transform,
// RectTransform, CanvasGroup alpha, Image or Text colour).
//
// Each frame, in its Update, the animator advances by the frame's scaled time (or the
// real time, with AnimatorUpdateMode::UnscaledTime) times its speed, writes the pose
// (only the properties the playing states key) and then reports the states that
// finished: first OnStateFinished(), then the callback given to that Play. A callback
// whose play was replaced before it finished is dropped, never called. Handlers may
// play other states or destroy objects: the animator has done its work by then.
//
// Bindings (which object and component each keyed property lands on) and their rest
// values are taken when the animator wakes up, or by Rebind() after the tree changed.
// Disabling keeps the pose; enabling again restarts the default states unless
// m_keepStateOnDisable is set.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimationControllerDefinition.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class RectTransform;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    // Replaces the controller (none: the animator does nothing) and rebinds.
    void SetController(std::shared_ptr<const AnimationControllerDefinition> controller);
    const std::shared_ptr<const AnimationControllerDefinition>& ControllerDefinition() const { return m_controller; }
    // The running controller, or null without one.
    AnimationController* Controller() { return m_runtime.get(); }
    const AnimationController* Controller() const { return m_runtime.get(); }

    // As AnimationController::Play and CrossFade; `onFinished` runs once when this play
    // of a non-looping state reaches its end. False (logged) without that state.
    bool Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f,
              std::function<void()> onFinished = {});
    bool Play(std::int32_t stateHash, int layer = 0, float normalizedTime = 0.0f,
              std::function<void()> onFinished = {});
    bool CrossFade(std::string_view state, float seconds, int layer = 0, float normalizedTime = 0.0f,
                   std::function<void()> onFinished = {});
    bool CrossFade(std::int32_t stateHash, float seconds, int layer = 0, float normalizedTime = 0.0f,
                   std::function<void()> onFinished = {});
    bool HasState(std::string_view state, int layer = 0) const;
    bool HasState(std::int32_t stateHash, int layer = 0) const;
    // Every layer stops; the pose stays where it is.
    void Stop();

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    int LayerCount() const { return m_runtime ? m_runtime->LayerCount() : 0; }

    float Speed() const { return m_speed; }
    void SetSpeed(float speed);
    AnimatorUpdateMode UpdateMode() const { return m_updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { m_updateMode = mode; }
    bool KeepStateOnDisable() const { return m_keepStateOnDisable; }
    void SetKeepStateOnDisable(bool keep) { m_keepStateOnDisable = keep; }

    Event<const AnimationStateFinished&>& OnStateFinished() { return m_stateFinished; }

    // Finds the keyed objects again and takes their current values as rest values.
    void Rebind();
    // One step of `seconds`: advance, write the pose, report finishes (Update does this).
    void Advance(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend void RegisterAnimationTypes();

    // Where one keyed property lands: the object, and the component the property is on
    // (none for the Transform's properties).
    struct Target {
        Ref<GameObject> object;
        Ref<RectTransform> rect;
        Ref<CanvasGroup> group;
        Ref<Graphic> graphic;
        bool valid = false;
    };

    static bool Find(GameObject& object, AnimatedProperty property, Target& target);
    static Vector4 Read(const Target& target, AnimatedProperty property);
    static void Write(const Target& target, AnimatedProperty property, const Vector4& value);
    void Build();
    bool Ready(std::string_view action) const;
    void Remember(bool played, std::function<void()> onFinished);
    void ApplyPose();
    void Deliver();

    std::shared_ptr<const AnimationControllerDefinition> m_controller;
    float m_speed = 1.0f;
    AnimatorUpdateMode m_updateMode = AnimatorUpdateMode::Normal;
    bool m_keepStateOnDisable = false;

    std::unique_ptr<AnimationController> m_runtime;
    std::vector<Target> m_targets;  // per binding
    std::vector<Vector4> m_rest;    // per binding
    AnimationPose m_pose;
    // m_pose is what the controller makes of m_rest while its PoseChanges() stays this.
    std::uint64_t m_keptPoseChanges = 0;
    bool m_poseKept = false;
    // The bindings m_pose writes: touched by it, with a target.
    std::vector<std::size_t> m_written;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> m_callbacks;
    Event<const AnimationStateFinished&> m_stateFinished;
    bool m_awoken = false;
    bool m_wasDisabled = false;
};

}  // namespace Engine
