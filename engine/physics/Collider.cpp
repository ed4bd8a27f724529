/*
 * Ties a collider to its world's Physics: enabling registers it, disabling removes it, and the
 * setters report a changed shape in between.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Overlap.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

bool Collider::Intersects(const Collider& other) const {
    return Overlaps(WorldShape(), other.WorldShape());
}

void Collider::SetIsTrigger(bool isTrigger) {
    m_isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Physics lists a collider only while it is enabled; before that, new values simply wait for
    // the next WorldShape call.
    if (IsActiveAndEnabled()) Physics::Of(GetWorld()).ColliderChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    Rigidbody* body = GetComponentInParent<Rigidbody>();
    // A disabled body found here counts as none; the search does not go on to a higher ancestor.
    return body && body->IsActiveAndEnabled() ? body : nullptr;
}

void Collider::OnEnable() {
    Physics::Of(GetWorld()).Add(*this);
}

void Collider::OnDisable() {
    Physics::Of(GetWorld()).Remove(*this);
}

}  // namespace Engine
