#pragma once
// A capsule collider: `height` end to end (caps included) along one local axis, with
// `radius`. In world space the height scales with that axis and the radius with the
// larger of the other two; a height below twice the radius makes a sphere.

#include "engine/physics/Collider.h"

namespace Engine {

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

class CapsuleCollider final : public Collider {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    float Height() const { return m_height; }
    void SetHeight(float height);
    CapsuleDirection Direction() const { return m_direction; }
    void SetDirection(CapsuleDirection direction) {
        m_direction = direction;
        ShapeChanged();
    }

    Shape WorldShape() const override;
    void Awake() override;

private:
    friend void RegisterPhysicsTypes();

    float m_radius = 0.5f;
    float m_height = 2.0f;
    CapsuleDirection m_direction = CapsuleDirection::Y;
};

}  // namespace Engine
