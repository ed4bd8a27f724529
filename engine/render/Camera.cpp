/*
 * Converts points between world, viewport and screen space for a perspective camera placed by its
 * object's transform. Screen conversions scale by the pointer surface's size and go through the
 * viewport ones, and rays are built from two unprojected points. The viewport conversions work
 * from the field of view and aspect directly rather than through the projection matrix, so a
 * change to the projection has to be made in both places. Enabling and disabling add the camera to
 * its world's RenderWorld and remove it, and the main camera is looked up there.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/input/InputSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"

namespace Engine {
namespace {

// Smallest distance from the camera's plane that WorldToViewportPoint divides by.
constexpr float kMinimumDepth = 1e-6f;

}  // namespace

Camera* Camera::Main() {
    World* world = World::Active();
    return world ? Main(*world) : nullptr;
}

Camera* Camera::Main(World& world) {
    return RenderWorld::Of(world).MainCamera();
}

void Camera::SetFieldOfView(float degrees) {
    m_fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // Near is settled first because far is held against the result: (5, 2) gives 5 and 5.001.
    m_nearClipPlane = std::max(nearPlane, 0.001f);
    m_farClipPlane = std::max(farPlane, m_nearClipPlane + 0.001f);
}

float Camera::Aspect() const {
    if (m_aspect > 0.0f) return m_aspect;
    const Vector2 size = PixelSize();
    return size.x > 0.0f && size.y > 0.0f ? size.x / size.y : 1.0f;
}

void Camera::SetAspect(float aspect) {
    // Zero and negative values store 0, which makes Aspect() follow the screen again.
    m_aspect = aspect > 0.0f ? aspect : 0.0f;
}

Vector2 Camera::PixelSize() const {
    return InputSystem::Of(GetWorld()).ScreenSize();
}

Matrix4 Camera::WorldToCameraMatrix() const {
    const Transform& transform = GetTransform();
    // The inverse of the object's pose: the translation applies first, then the conjugate, which
    // undoes a unit rotation. The object's scale plays no part.
    const Matrix4 rotation = glm::mat4_cast(glm::conjugate(transform.Rotation()));
    const Matrix4 translation = glm::translate(Matrix4(1.0f), -transform.Position());
    return rotation * translation;
}

Matrix4 Camera::ProjectionMatrix() const {
    // Frustum takes its near plane as w + z, which holds only for this -1..1 depth range.
    return glm::perspectiveLH_NO(glm::radians(m_fieldOfView), Aspect(), m_nearClipPlane, m_farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
    const Vector3 local = Vector3(WorldToCameraMatrix() * Vector4(worldPoint, 1.0f));
    // Keeps the divisions below finite for a point level with the camera, and keeps the sign so
    // that the side it lies on is not flipped. The returned z is the true distance.
    const float depth = std::abs(local.z) < kMinimumDepth ? std::copysign(kMinimumDepth, local.z) : local.z;
    const float halfHeight = std::tan(glm::radians(m_fieldOfView) * 0.5f);
    const float halfWidth = halfHeight * Aspect();
    // With a 90 degree field of view and aspect 2, local (5, 0, 10) gives 5 / (10 * 2) = 0.25, so
    // viewport x is 0.625.
    const float x = local.x / (depth * halfWidth);
    const float y = local.y / (depth * halfHeight);
    return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewportPoint) const {
    const float halfHeight = std::tan(glm::radians(m_fieldOfView) * 0.5f);
    const float halfWidth = halfHeight * Aspect();
    const float depth = viewportPoint.z;
    // Undoes WorldToViewportPoint: in its example 0.625 at depth 10 becomes 0.25 * 2 * 10 = 5. At
    // depth 0 every viewport point lands on the camera's position.
    const Vector3 local((viewportPoint.x * 2.0f - 1.0f) * halfWidth * depth,
                        (viewportPoint.y * 2.0f - 1.0f) * halfHeight * depth, depth);
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    const Vector3 viewport = WorldToViewportPoint(worldPoint);
    const Vector2 size = PixelSize();
    return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    const Vector2 size = PixelSize();
    // A screen without a size maps to the centre of the view instead of dividing by zero.
    const float x = size.x > 0.0f ? screenPoint.x / size.x : 0.5f;
    const float y = size.y > 0.0f ? screenPoint.y / size.y : 0.5f;
    return ViewportToWorldPoint({x, y, screenPoint.z});
}

Ray Camera::ViewportPointToRay(const Vector2& viewportPoint) const {
    const Vector3 nearPoint = ViewportToWorldPoint({viewportPoint.x, viewportPoint.y, m_nearClipPlane});
    // Both points lie on one line through the camera, one unit apart in depth. Off centre they are
    // further apart than that, hence the normalize.
    const Vector3 farther = ViewportToWorldPoint({viewportPoint.x, viewportPoint.y, m_nearClipPlane + 1.0f});
    return {nearPoint, glm::normalize(farther - nearPoint)};
}

Ray Camera::ScreenPointToRay(const Vector2& screenPoint) const {
    const Vector2 size = PixelSize();
    return ViewportPointToRay(
        {size.x > 0.0f ? screenPoint.x / size.x : 0.5f, size.y > 0.0f ? screenPoint.y / size.y : 0.5f});
}

void Camera::OnEnable() {
    RenderWorld::Of(GetWorld()).Add(*this);
}

void Camera::OnDisable() {
    RenderWorld::Of(GetWorld()).Remove(*this);
}

}  // namespace Engine
