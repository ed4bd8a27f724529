#pragma once
// The position, rotation and scale of a GameObject, and its place in the hierarchy.
// Every GameObject has exactly one; it lives and dies with its object. Local values are
// relative to the parent; world values to the scene. Conventions: left-handed, y up,
// +z forward, rotations as unit quaternions, Euler angles in degrees (see Rotation.h).
// The world matrix is cached and recomputed when the transform or an ancestor changes;
// the world rotation and scale apart from it, so a turn or a look at a direction does
// not pay for the matrix, and a move does not pay for the rotation. The inverse of the
// world matrix is kept too once asked for (placing children in world space asks).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/MathTypes.h"

namespace Engine {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : m_gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform() = default;

    GameObject& GetGameObject() const { return m_gameObject; }

    // Hierarchy. A child moves into its new parent's scene. With worldPositionStays the
    // world pose is kept (the local values change); without it the local values are kept.
    Transform* Parent() const { return m_parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    std::size_t ChildCount() const { return m_children.size(); }
    Transform& GetChild(std::size_t index) const { return *m_children.at(index); }
    const std::vector<Transform*>& Children() const { return m_children; }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by name, or by a path of names below this one ("Panel/Button").
    Transform* Find(std::string_view path) const;
    // True when `ancestor` is this transform or one of its ancestors.
    bool IsChildOf(const Transform& ancestor) const;

    const Vector3& LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);
    const Vector3& LocalScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& scale);

    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // The world scale, approximated as the product of the local scales (exact without
    // rotated non-uniform scales above).
    Vector3 LossyScale() const;

    // Changes whenever the world pose may have changed (this transform's or an
    // ancestor's values, or its parent), so a cache of something placed by it can tell
    // whether it is still right.
    std::uint32_t PoseVersion() const { return m_poseVersion; }

    const Matrix4& LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;

    // World directions of the local axes.
    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;
    // Turns the transform so its forward looks along `direction`.
    void SetForward(const Vector3& direction);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec3::Up);

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);

    // Local to world and back: points use position, rotation and scale; directions
    // only rotation; vectors rotation and scale.
    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    Vector3 TransformDirection(const Vector3& localDirection) const;
    Vector3 InverseTransformDirection(const Vector3& worldDirection) const;
    Vector3 TransformVector(const Vector3& localVector) const;
    Vector3 InverseTransformVector(const Vector3& worldVector) const;

private:
    friend class Lifecycle;

    // This transform's own local values changed; `turned` when rotation or scale did.
    void Touch(bool turned);
    // An ancestor's did.
    void MarkDirty(bool turned);
    void Refresh() const;
    void RefreshRotation() const;
    const Matrix4& CachedWorldToLocal() const;
    void DetachFromParent();

    GameObject& m_gameObject;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vector3 m_localPosition{0.0f};
    Quaternion m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 m_localScale{1.0f};
    mutable Matrix4 m_localToWorld{1.0f};
    mutable Quaternion m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vector3 m_lossyScale{1.0f};
    std::uint32_t m_poseVersion = 0;
    mutable std::uint32_t m_parentVersion = 0;        // the parent's PoseVersion at the last full refresh
    mutable std::unique_ptr<Matrix4> m_worldToLocal;  // made on first use
    mutable std::uint32_t m_worldToLocalVersion = 0;  // the PoseVersion it was made at
    mutable bool m_dirty = true;                      // the matrix
    mutable bool m_rotationDirty = true;              // the world rotation and scale
    mutable bool m_moveOnly = false;                  // dirty from local position changes alone
    mutable bool m_finiteBasis = false;               // the last full refresh had a finite local position
};

}  // namespace Engine
