/*
 * Ties the type, field and enum names used in content to pointers to private members, so authored
 * values go around the setters and their range checks, and a component has to check them itself,
 * as Rigidbody does in Awake.
 */
#include "engine/physics/PhysicsRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentField.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace Engine {

void RegisterPhysicsTypes() {
    RegisterEnum<CapsuleDirection>(
        "CapsuleDirection", {{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}});
    // m_isTrigger and m_center live in the Collider base, yet each collider type lists them again
    // in its own chain.
    RegisterComponent<SphereCollider>("SphereCollider")
        .Field("m_isTrigger", &Collider::m_isTrigger)
        .Field("m_center", &Collider::m_center)
        .Field("m_radius", &SphereCollider::m_radius);
    RegisterComponent<BoxCollider>("BoxCollider")
        .Field("m_isTrigger", &Collider::m_isTrigger)
        .Field("m_center", &Collider::m_center)
        .Field("m_size", &BoxCollider::m_size);
    RegisterComponent<CapsuleCollider>("CapsuleCollider")
        .Field("m_isTrigger", &Collider::m_isTrigger)
        .Field("m_center", &Collider::m_center)
        .Field("m_radius", &CapsuleCollider::m_radius)
        .Field("m_height", &CapsuleCollider::m_height)
        .Field("m_direction", &CapsuleCollider::m_direction);
    // Only authored state is listed; the gathered acceleration and the pending moves start from
    // their defaults.
    RegisterComponent<Rigidbody>("Rigidbody")
        .Field("m_isKinematic", &Rigidbody::m_isKinematic)
        .Field("m_useGravity", &Rigidbody::m_useGravity)
        .Field("m_mass", &Rigidbody::m_mass)
        .Field("m_drag", &Rigidbody::m_drag)
        .Field("m_velocity", &Rigidbody::m_velocity);
}

}  // namespace Engine
