#pragma once
// The base of the collider components: a shape on a GameObject, in the object's local
// space (a centre offset, the subclass's size), optionally a trigger. Enabled
// colliders on active objects take part in the world's Physics: casts see them, and
// every trigger collider reports the colliders that start touching it through
// OnTriggerEnter (see Physics.h for who is told and when).

#include <cstdint>

#include "engine/physics/Shapes.h"
#include "engine/scene/Component.h"

namespace Engine {

class Rigidbody;

class Collider : public Component {
public:
    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool isTrigger);
    // Offset of the shape's centre in the object's local space.
    const Vector3& Center() const { return m_center; }
    void SetCenter(const Vector3& center);

    // The shape in world space, from the transform now (position, rotation, scale).
    virtual Shape WorldShape() const = 0;
    AxisAlignedBox Bounds() const { return BoundsOf(WorldShape()); }
    // Whether the two colliders' shapes overlap where they are now (touching counts).
    bool Intersects(const Collider& other) const;
    // The enabled Rigidbody on this object or its nearest ancestor with one, or null.
    Rigidbody* AttachedRigidbody() const;

    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider() = default;
    // Tells the physics that the shape changed without the transform moving.
    void ShapeChanged();

private:
    friend void RegisterPhysicsTypes();
    friend class TriggerDetector;

    std::uint32_t m_detectorSlot = 0xFFFFFFFFu;  // its place in the trigger detector, while enabled

    bool m_isTrigger = false;
    Vector3 m_center{0.0f, 0.0f, 0.0f};
};

}  // namespace Engine
