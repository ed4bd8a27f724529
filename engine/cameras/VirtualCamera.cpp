/*
 * Moves a virtual camera's own transform towards its targets and reports the result as a pose.
 * Position is settled before rotation, so the camera aims from where it now stands. Enabling it,
 * or changing its priority while enabled, draws a new activation number from CameraSystem, which
 * decides ties.
 */
#include "engine/cameras/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/cameras/CameraSystem.h"
#include "engine/math/MathUtils.h"
#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"

namespace Engine {
namespace {

// The share of the remaining way covered in `deltaTime` with a damping time.
float DampingStep(float damping, float deltaTime) {
    // Tested before the time step, so an undamped camera still reaches its goal when deltaTime is
    // 0.
    if (damping <= 0.0f) return 1.0f;
    if (deltaTime <= 0.0f) return 0.0f;
    // With damping 0.2, a step of 0.1 covers 1 - exp(-0.5) = 0.39 of the way. Two such steps leave
    // 0.61 * 0.61 = 0.37, the same as one step of 0.2.
    return 1.0f - std::exp(-deltaTime / damping);
}

// The target's rotation about world up only.
Quaternion Heading(const Transform& target) {
    Vector3 forward = target.Forward();
    forward.y = 0.0f;
    // A target facing straight up or down has no level direction, and normalizing a near-zero
    // vector would give unusable numbers.
    if (glm::dot(forward, forward) < 1e-10f) return IdentityRotation();
    return LookRotation(glm::normalize(forward), Vec3::Up);
}

}  // namespace

void VirtualCamera::SetPriority(int priority) {
    // Setting the same priority again is not an activation and leaves ties as they were.
    if (priority == m_priority) return;
    m_priority = priority;
    if (IsActiveAndEnabled()) m_activationOrder = CameraSystem::Of(GetWorld()).NextActivation();
}

void VirtualCamera::SetFieldOfView(float degrees) {
    m_fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

CameraState VirtualCamera::State() const {
    const Transform& transform = GetTransform();
    return {transform.Position(), transform.Rotation(), m_fieldOfView};
}

bool VirtualCamera::IsLive() const {
    return CameraSystem::Of(GetWorld()).IsLive(*this);
}

void VirtualCamera::UpdateCameraState(float deltaTime) {
    Transform& transform = GetTransform();
    const bool snap = m_snap;
    // Used up by this update even when there is no target to snap to.
    m_snap = false;

    if (const Transform* follow = m_follow.Get()) {
        Vector3 offset = m_followOffset;
        switch (m_followSpace) {
            case FollowSpace::World:
                break;
            case FollowSpace::TargetHeading:
                offset = Heading(*follow) * offset;
                break;
            case FollowSpace::Target:
                offset = follow->Rotation() * offset;
                break;
        }
        const Vector3 goal = follow->Position() + offset;
        const float step = snap ? 1.0f : DampingStep(m_damping, deltaTime);
        transform.SetPosition(Lerp(transform.Position(), goal, step));
    }

    if (const Transform* lookAt = m_lookAt.Get()) {
        const Vector3 direction = lookAt->Position() + m_lookAtOffset - transform.Position();
        // With the camera practically on the look-at point there is no direction to face, so the
        // rotation is kept.
        if (glm::dot(direction, direction) > 1e-10f) {
            const Quaternion goal = LookRotation(direction, Vec3::Up);
            const float step = snap ? 1.0f : DampingStep(m_lookAtDamping, deltaTime);
            transform.SetRotation(Slerp(transform.Rotation(), goal, step));
        }
    }
}

void VirtualCamera::OnEnable() {
    CameraSystem& system = CameraSystem::Of(GetWorld());
    system.Add(*this);
    m_activationOrder = system.NextActivation();
    m_snap = true;
}

void VirtualCamera::OnDisable() {
    CameraSystem::Of(GetWorld()).Remove(*this);
}

}  // namespace Engine
