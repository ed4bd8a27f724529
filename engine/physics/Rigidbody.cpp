/*
 * Gathers forces and requested moves between physics steps and spends them in Integrate. Force and
 * Acceleration pile up in m_stepAcceleration until that step, while Impulse and VelocityChange
 * alter m_velocity at once. Enabling and disabling the component joins it to and takes it from the
 * world's Physics.
 */
#include "engine/physics/Rigidbody.h"

#include <cassert>
#include <string>

#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void Rigidbody::SetIsKinematic(bool isKinematic) {
    m_isKinematic = isKinematic;
    // Otherwise forces gathered before the switch would act once the body stopped being kinematic;
    // the velocity is kept.
    if (isKinematic) m_stepAcceleration = Vector3(0.0f);
}

void Rigidbody::SetMass(float mass) {
    assert(mass > 0.0f && "Rigidbody::SetMass: the mass must be positive");
    if (mass > 0.0f) m_mass = mass;
}

void Rigidbody::SetDrag(float drag) {
    assert(drag >= 0.0f && "Rigidbody::SetDrag: the drag must not be negative");
    if (drag >= 0.0f) m_drag = drag;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (m_isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            // With mass 2, a force of 10 adds 5 here, which becomes 0.1 of velocity over a 0.02
            // step; an Impulse of 10 adds the full 5.
            m_stepAcceleration += force / m_mass;
            break;
        case ForceMode::Acceleration:
            m_stepAcceleration += force;
            break;
        case ForceMode::Impulse:
            m_velocity += force / m_mass;
            break;
        case ForceMode::VelocityChange:
            m_velocity += force;
            break;
    }
}

void Rigidbody::MovePosition(const Vector3& position) {
    m_pendingPosition = position;
    m_hasPendingPosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    m_pendingRotation = rotation;
    m_hasPendingRotation = true;
}

void Rigidbody::Integrate(float deltaTime, const Vector3& gravity) {
    Transform& transform = GetTransform();
    if (m_hasPendingPosition) transform.SetPosition(m_pendingPosition);
    if (m_hasPendingRotation) transform.SetRotation(m_pendingRotation);
    // Cleared before the kinematic exit, so a request is applied once; of several made before a
    // step, the last wins.
    m_hasPendingPosition = m_hasPendingRotation = false;
    if (m_isKinematic) return;

    Vector3 acceleration = m_stepAcceleration;
    if (m_useGravity) acceleration += gravity;
    m_stepAcceleration = Vector3(0.0f);
    m_velocity += acceleration * deltaTime;
    // Dividing keeps the factor above 0 for large drags: drag 50 over a 0.02 step halves the
    // velocity, never reversing it.
    m_velocity *= 1.0f / (1.0f + m_drag * deltaTime);
    transform.SetPosition(transform.Position() + m_velocity * deltaTime);
}

void Rigidbody::Awake() {
    // Negated so that NaN, which fails the comparison, is caught too.
    if (!(m_mass > 0.0f)) {
        Log::Error("Physics",
                   "Rigidbody on '" + Name() + "': m_mass " + std::to_string(m_mass) + " must be positive; using 1");
        m_mass = 1.0f;
    }
    if (!(m_drag >= 0.0f)) {
        Log::Error("Physics", "Rigidbody on '" + Name() + "': m_drag " + std::to_string(m_drag) +
                                  " must not be negative; using 0");
        m_drag = 0.0f;
    }
}

void Rigidbody::OnEnable() {
    Physics::Of(GetWorld()).Add(*this);
}

void Rigidbody::OnDisable() {
    Physics::Of(GetWorld()).Remove(*this);
}

}  // namespace Engine
