#pragma once
// A sphere collider. In world space its radius grows with the largest axis of the
// object's scale, so it stays a sphere.

#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider final : public Collider {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius);

    Shape WorldShape() const override;
    void Awake() override;

private:
    friend void RegisterPhysicsTypes();

    float m_radius = 0.5f;
};

}  // namespace Engine
