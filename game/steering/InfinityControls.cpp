/*
 * Samples the finger once per frame and applies the result in the physics step. Update writes the
 * drag direction and FixedUpdate reads it, so the last direction is reused by each physics step
 * until the next frame changes it.
 */
#include "game/steering/InfinityControls.h"

#include "engine/input/InputSystem.h"
#include "engine/math/Rotation.h"
#include "engine/world/World.h"

namespace ZBGameplay {
namespace {

Engine::Vector3 Viewport(const Engine::PointerInput& input) {
    const Engine::Vector2 size = input.ScreenSize();
    const Engine::Vector2 position = input.Position(0);
    // Each axis is divided by its own size, so on a 1000 x 2000 screen 100 pixels count as 0.1
    // across but 0.05 up. A zero size gives 0 instead of a division by zero.
    return {size.x > 0.0f ? position.x / size.x : 0.0f, size.y > 0.0f ? position.y / size.y : 0.0f, 0.0f};
}

}  // namespace

void InfinityControls::Awake() {
    // A body set in content wins; otherwise the object's own is used.
    if (!m_body) m_body = Engine::Ref<Engine::Rigidbody>(GetComponent<Engine::Rigidbody>());
}

void InfinityControls::Update() {
    const Engine::PointerInput& input = Engine::InputSystem::Of(GetWorld());
    if (input.WentDown(0)) m_initialMousePress = Viewport(input);
    if (!input.IsHeld(0)) {
        m_directionVec = Engine::Vec3::Zero;
        return;
    }
    const Engine::Vector3 drag = Viewport(input) - m_initialMousePress;
    const float length = glm::length(drag);
    // Only the direction survives, not the drag length: (0.03, 0.04) has length 0.05 and becomes
    // (0.6, 0, 0.8). The threshold avoids dividing by a length near zero.
    m_directionVec = length > 1e-6f ? Engine::Vector3(drag.x / length, 0.0f, drag.y / length) : Engine::Vec3::Zero;
}

void InfinityControls::FixedUpdate() {
    Engine::Rigidbody* body = m_body.Get();
    if (!body || glm::length(m_directionVec) <= 0.0f) return;
    const float sense = static_cast<float>(m_direction);
    body->AddForce(m_directionVec * m_speed * sense * GetWorld().Time().DeltaTime());
    if (m_setLookAt) {
        Engine::Transform& transform = GetTransform();
        const Engine::Quaternion facing = Engine::LookRotation(m_directionVec * sense);
        // Turns by a fraction of the remaining angle per step: 0.5 halves it each time.
        transform.SetRotation(Engine::Slerp(transform.Rotation(), facing, m_rotationLerp));
    }
}

}  // namespace ZBGameplay
