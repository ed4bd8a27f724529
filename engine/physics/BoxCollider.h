#pragma once
// A box collider: `size` along the object's local axes, turned and scaled with it.

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
    const Vector3& Size() const { return m_size; }
    void SetSize(const Vector3& size);

    // An AxisAlignedBox when the object is not turned, else an OrientedBox.
    Shape WorldShape() const override;
    void Awake() override;

private:
    friend void RegisterPhysicsTypes();

    Vector3 m_size{1.0f, 1.0f, 1.0f};
};

}  // namespace Engine
