#pragma once
// Registers the physics components with the content registry, so scenes and templates
// can author them:
//
//   {"type": "SphereCollider", "m_isTrigger": true, "m_center": [0, 1, 0], "m_radius": 0.5}
//   {"type": "BoxCollider", "m_isTrigger": false, "m_center": [0, 0, 0], "m_size": [4, 3, 0.2]}
//   {"type": "CapsuleCollider", "m_radius": 0.4, "m_height": 1.8, "m_direction": "Y"}
//   {"type": "Rigidbody", "m_isKinematic": true, "m_useGravity": false, "m_mass": 1, "m_drag": 0}
//
// Safe to call more than once; the app and tests call it before loading content.

namespace Engine {

void RegisterPhysicsTypes();

}  // namespace Engine
