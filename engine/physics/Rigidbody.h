#pragma once
// A body that moves its GameObject on the physics step. Kinematic bodies (the default)
// move only where code puts them (MovePosition, or the transform directly) and ignore
// forces; the others carry a velocity, integrate forces and gravity each step and slow
// with drag. There is no collision response: bodies pass through each other, and
// colliders only report triggers.
//
// Colliders on the body's object and below it belong to the body: they never trigger
// each other, and trigger events reach the body's object too (see Physics.h).

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class ForceMode {
    Force,           // mass-weighted, over the step
    Acceleration,    // not mass-weighted, over the step
    Impulse,         // mass-weighted, at once
    VelocityChange,  // not mass-weighted, at once
};

class Rigidbody final : public Component {
public:
    bool IsKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool isKinematic);
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity) { m_useGravity = useGravity; }
    float Mass() const { return m_mass; }
    void SetMass(float mass);
    float Drag() const { return m_drag; }
    void SetDrag(float drag);
    const Vector3& Velocity() const { return m_velocity; }
    void SetVelocity(const Vector3& velocity) { m_velocity = velocity; }

    // Adds to the next step's motion; ignored by kinematic bodies.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Moves the object there at the next physics step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // The physics step: pending moves, then (not kinematic) forces, gravity, drag, motion.
    void Integrate(float deltaTime, const Vector3& gravity);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterPhysicsTypes();

    bool m_isKinematic = true;
    bool m_useGravity = false;
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    Vector3 m_velocity{0.0f, 0.0f, 0.0f};
    Vector3 m_stepAcceleration{0.0f, 0.0f, 0.0f};  // forces of this step, per unit mass
    bool m_hasPendingPosition = false;
    Vector3 m_pendingPosition{0.0f, 0.0f, 0.0f};
    bool m_hasPendingRotation = false;
    Quaternion m_pendingRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Engine
