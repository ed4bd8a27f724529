#pragma once
// A camera placement that a CameraBrain can make live: a priority (the enabled
// virtual camera with the highest priority is live; on equal priorities the one
// activated last, by being enabled or by a priority change), an object to follow at
// an offset, an object to look at, damping and a field of view.
//
// Each frame, after every LateUpdate, the camera system moves each enabled virtual
// camera's own transform:
//   position  with a follow target: the target's position plus m_followOffset, the
//             offset taken in world axes (FollowSpace::World), turned by the target's
//             heading only (TargetHeading: stays level, turns with it) or by its whole
//             rotation (Target); without one the transform keeps its position.
//   rotation  with a look-at target: facing the target's position plus m_lookAtOffset
//             (world axes), world up; without one the transform keeps its rotation.
// Damping (seconds, 0 = none) smooths each towards its goal so that about 63% of the
// remaining way is covered per damping time, whatever the frame rate. The first
// update after the camera is enabled, or after SnapToTargets(), goes straight there.
// So a camera without targets stays where it was put (SetPosition on its transform).
// A camera may ask for its own blend when it goes live (m_blendIn, seconds; 0 cuts to
// it); negative, the default, takes the brain's.
//
// Content:
//   {"type": "VirtualCamera", "m_priority": 10, "m_follow": {"ref": 3}, "m_lookAt": {"ref": 4},
//    "m_followOffset": [0, 4, -8], "m_followSpace": "TargetHeading", "m_lookAtOffset": [0, 1, 0],
//    "m_damping": 0.2, "m_lookAtDamping": 0.1, "m_fieldOfView": 55}

#include <cstdint>

#include "engine/cameras/CameraState.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Transform;

enum class FollowSpace {
    World,          // the offset in world axes
    TargetHeading,  // turned by the target's rotation about world up only
    Target,         // turned by the target's whole rotation
};

class VirtualCamera : public Component {
public:
    int Priority() const { return m_priority; }
    // A changed priority also counts as an activation (it wins ties from then on).
    void SetPriority(int priority);

    Transform* Follow() const { return m_follow.Get(); }
    void SetFollow(Transform* target) { m_follow = target; }
    Transform* LookAt() const { return m_lookAt.Get(); }
    void SetLookAt(Transform* target) { m_lookAt = target; }

    const Vector3& FollowOffset() const { return m_followOffset; }
    void SetFollowOffset(const Vector3& offset) { m_followOffset = offset; }
    FollowSpace GetFollowSpace() const { return m_followSpace; }
    void SetFollowSpace(FollowSpace space) { m_followSpace = space; }
    const Vector3& LookAtOffset() const { return m_lookAtOffset; }
    void SetLookAtOffset(const Vector3& offset) { m_lookAtOffset = offset; }
    float Damping() const { return m_damping; }
    void SetDamping(float seconds) { m_damping = seconds < 0.0f ? 0.0f : seconds; }
    // Seconds of the blend into this camera; negative: the brain's default blend.
    float BlendIn() const { return m_blendIn; }
    void SetBlendIn(float seconds) { m_blendIn = seconds; }
    float LookAtDamping() const { return m_lookAtDamping; }
    void SetLookAtDamping(float seconds) { m_lookAtDamping = seconds < 0.0f ? 0.0f : seconds; }
    float FieldOfView() const { return m_fieldOfView; }
    // Vertical degrees, kept within [1, 179].
    void SetFieldOfView(float degrees);

    // The pose it proposes now: its transform's world pose and its field of view.
    CameraState State() const;
    // True while a brain shows it (alone or as the target of a blend).
    bool IsLive() const;
    // Later activations have larger numbers (ties go to the larger).
    std::uint64_t ActivationOrder() const { return m_activationOrder; }

    // The next update goes straight to the targets, without damping.
    void SnapToTargets() { m_snap = true; }
    // One step of `deltaTime` seconds towards the targets (the camera system does this
    // every frame).
    void UpdateCameraState(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterCameraTypes();

    int m_priority = 10;
    Ref<Transform> m_follow;
    Ref<Transform> m_lookAt;
    Vector3 m_followOffset{0.0f, 0.0f, -10.0f};
    FollowSpace m_followSpace = FollowSpace::World;
    Vector3 m_lookAtOffset{0.0f};
    float m_damping = 0.0f;
    float m_lookAtDamping = 0.0f;
    float m_fieldOfView = 60.0f;
    float m_blendIn = -1.0f;

    std::uint64_t m_activationOrder = 0;
    bool m_snap = true;
};

}  // namespace Engine
