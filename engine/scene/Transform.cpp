/*
 * Keeps a tree of local poses and works out world poses from them on demand. Setters write local
 * values and call Touch, which marks the transform and its descendants out of date; world setters
 * first convert their input through the parent. Readers call Refresh for the matrix or
 * RefreshRotation for rotation and scale, and these bring the parent up to date before combining
 * with it. A change to a local value must therefore be followed by Touch before the next world
 * read.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"
#include "engine/world/Lifecycle.h"
#include "engine/world/World.h"

namespace Engine {
namespace {

// The factors act on a point from right to left: scale, then rotation, then translation. With
// scale 2, no rotation and position 5 on x, the point 1 lands at 2 * 1 + 5 = 7.
Matrix4 TranslationRotationScale(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4 matrix = glm::translate(Matrix4(1.0f), position);
    matrix *= glm::mat4_cast(rotation);
    return glm::scale(matrix, scale);
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float SafeDivide(float value, float by, float fallback) {
    return by == 0.0f ? fallback : value / by;
}

}  // namespace

const ObjectLifePtr& LifeOf(const Transform& transform) {
    return LifeOf(transform.GetGameObject());
}

// ---- hierarchy

void Transform::DetachFromParent() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_parent = nullptr;
    Touch(true);  // the world pose is now the local one
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    assert((!parent || !parent->IsChildOf(*this)) && "SetParent: a transform cannot go under itself or its descendant");
    assert((!parent || &parent->GetGameObject().GetWorld() == &m_gameObject.GetWorld()) &&
           "SetParent: parent and child must live in the same world");
    // With NDEBUG the asserts are gone, and this still refuses a cycle, which would leave Root
    // walking up forever.
    if (parent && parent->IsChildOf(*this)) return;

    // The world pose is read before detaching, because afterwards the old parent is gone and a
    // read would give the local pose.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    DetachFromParent();
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);

    if (worldPositionStays) {
        if (parent) {
            m_localPosition = Vector3(parent->CachedWorldToLocal() * Vector4(worldPosition, 1.0f));
            m_localRotation = glm::normalize(glm::inverse(parent->Rotation()) * worldRotation);
            const Vector3 parentScale = parent->LossyScale();
            // Per axis, a world scale of 6 under a parent scale of 2 becomes a local 3; under a
            // parent scale of 0 the old local value stays.
            m_localScale = Vector3(SafeDivide(worldScale.x, parentScale.x, m_localScale.x),
                                   SafeDivide(worldScale.y, parentScale.y, m_localScale.y),
                                   SafeDivide(worldScale.z, parentScale.z, m_localScale.z));
        } else {
            m_localPosition = worldPosition;
            m_localRotation = worldRotation;
            m_localScale = worldScale;
        }
    }
    // Comes after the local values are written, and is needed also when there was no old parent
    // and DetachFromParent did nothing.
    Touch(true);
    m_gameObject.GetWorld().InternalLifecycle().ParentChanged(m_gameObject);
}

Transform& Transform::Root() {
    Transform* node = this;
    while (node->m_parent) node = node->m_parent;
    return *node;
}

std::size_t Transform::SiblingIndex() const {
    if (!m_parent) return 0;
    const auto& siblings = m_parent->m_children;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts the siblings without this one and is clamped to their end. In A, B, C,
    // moving A to 1 gives B, A, C; moving it to 3 is clamped to 2 and gives B, C, A.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

void Transform::SetAsLastSibling() {
    if (m_parent) SetSiblingIndex(m_parent->m_children.size());
}

// Walks one path segment per level, matching direct children and following the first of equal
// names without backtracking. "Panel/Button" takes characters 0 to 4 here, then 6 to 11 under the
// match, and stops as start becomes 13, past the length of 12.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    std::size_t start = 0;
    while (node && start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        const Transform* next = nullptr;
        for (const Transform* child : node->m_children) {
            if (child->m_gameObject.Name() == name) {
                next = child;
                break;
            }
        }
        node = next;
        start = end + 1;
    }
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): as GameObject::GetComponent
    return const_cast<Transform*>(node == this ? nullptr : node);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node; node = node->m_parent) {
        if (node == &ancestor) return true;
    }
    return false;
}

// ---- pose

void Transform::Touch(bool turned) {
    m_dirty = true;
    m_rotationDirty = m_rotationDirty || turned;
    m_moveOnly = false;
    ++m_poseVersion;
    for (Transform* child : m_children) child->MarkDirty(turned);
}

// A plain move passes turned as false and leaves the world rotation and scale valid. A transform
// with only its matrix dirty is still visited by a later turn, so its rotation gets marked too.
void Transform::MarkDirty(bool turned) {
    // A dirty transform's descendants are all dirty already, in the same respects:
    // refreshing one refreshes its parent first.
    if (m_dirty && (m_rotationDirty || !turned)) return;
    m_dirty = true;
    m_rotationDirty = m_rotationDirty || turned;
    m_moveOnly = false;
    ++m_poseVersion;
    for (Transform* child : m_children) child->MarkDirty(turned);
}

// Climbs to the first ancestor whose rotation is valid, then combines on the way back down.
// m_dirty stays set, so the matrix is still rebuilt when asked for.
void Transform::RefreshRotation() const {
    if (!m_rotationDirty) return;
    if (m_parent) {
        m_parent->RefreshRotation();
        m_worldRotation = glm::normalize(m_parent->m_worldRotation * m_localRotation);
        m_lossyScale = m_parent->m_lossyScale * m_localScale;
    } else {
        m_worldRotation = m_localRotation;
        m_lossyScale = m_localScale;
    }
    m_rotationDirty = false;
}

void Transform::Refresh() const {
    if (!m_dirty) return;
    if (m_parent) m_parent->Refresh();
    // Only the local position changed, under a parent that stayed: the matrix keeps its
    // rotation and scale columns and only its translation is worked out again, in the
    // order of the full product's last column, so to the same values. A place that is
    // not finite spreads into the other columns, so it takes the full product.
    if (m_moveOnly && !m_rotationDirty && m_finiteBasis && Finite(m_localPosition) &&
        (!m_parent || m_parent->m_poseVersion == m_parentVersion)) {
        // The translation the general product makes of a local position: its zeros come
        // out +0 whatever their sign, as the sums add +0 terms to them.
        const Vector3 place = m_localPosition + Vector3(0.0f);
        if (m_parent) {
            const Matrix4& parent = m_parent->m_localToWorld;
            // With a parent scaled by 2 and placed at 10 on x, a local x of 1 gives 2 * 1 + 10 =
            // 12.
            m_localToWorld[3] = parent[0] * place.x + parent[1] * place.y + parent[2] * place.z + parent[3];
        } else {
            m_localToWorld[3] = Vector4(place, 1.0f);
        }
        m_moveOnly = false;
        m_dirty = false;
        return;
    }
    const Matrix4 local = TranslationRotationScale(m_localPosition, m_localRotation, m_localScale);
    if (m_parent) {
        m_localToWorld = m_parent->m_localToWorld * local;
        // Lets a later move tell whether the kept columns still come from the same parent pose.
        // MarkDirty can stop early at an already dirty child and leave its m_moveOnly set, so that
        // flag alone does not show a parent change.
        m_parentVersion = m_parent->m_poseVersion;
    } else {
        m_localToWorld = local;
    }
    RefreshRotation();
    m_finiteBasis = Finite(m_localPosition);
    m_moveOnly = false;
    m_dirty = false;
}

void Transform::SetLocalPosition(const Vector3& position) {
    // Still only moved when the last change was a move too (or there was none).
    const bool moveOnly = !m_dirty || m_moveOnly;
    m_localPosition = position;
    Touch(false);
    // Set after Touch, which has just cleared it.
    m_moveOnly = moveOnly;
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    m_localRotation = glm::normalize(rotation);
    Touch(true);
}

Vector3 Transform::LocalEulerAngles() const {
    return Engine::EulerAngles(m_localRotation);
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(Euler(degrees));
}

void Transform::SetLocalScale(const Vector3& scale) {
    m_localScale = scale;
    Touch(true);
}

Vector3 Transform::Position() const {
    Refresh();
    return Vector3(m_localToWorld[3]);
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(m_parent ? Vector3(m_parent->CachedWorldToLocal() * Vector4(position, 1.0f)) : position);
}

Quaternion Transform::Rotation() const {
    RefreshRotation();
    return m_worldRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left: under a
    // parent turned 90 degrees about y, a target of 120 about y stores a local 30.
    SetLocalRotation(m_parent ? glm::inverse(m_parent->Rotation()) * rotation : rotation);
}

Vector3 Transform::EulerAngles() const {
    return Engine::EulerAngles(Rotation());
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Euler(degrees));
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetRotation(rotation);
    SetPosition(position);
}

Vector3 Transform::LossyScale() const {
    RefreshRotation();
    return m_lossyScale;
}

const Matrix4& Transform::LocalToWorldMatrix() const {
    Refresh();
    return m_localToWorld;
}

Matrix4 Transform::WorldToLocalMatrix() const {
    return CachedWorldToLocal();
}

// Refreshes the matrix first; the version then tells whether the kept inverse belongs to it. The
// returned reference points into the cache, which a call after a pose change overwrites, so
// callers use it at once.
const Matrix4& Transform::CachedWorldToLocal() const {
    const Matrix4& matrix = LocalToWorldMatrix();
    if (!m_worldToLocal) {
        m_worldToLocal = std::make_unique<Matrix4>(glm::inverse(matrix));
    } else if (m_worldToLocalVersion != m_poseVersion) {
        *m_worldToLocal = glm::inverse(matrix);
    }
    m_worldToLocalVersion = m_poseVersion;
    return *m_worldToLocal;
}

Vector3 Transform::Forward() const {
    return Rotation() * Vec3::Forward;
}
Vector3 Transform::Right() const {
    return Rotation() * Vec3::Right;
}
Vector3 Transform::Up() const {
    return Rotation() * Vec3::Up;
}

void Transform::SetForward(const Vector3& direction) {
    SetRotation(LookRotation(direction, Vec3::Up));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - Position();
    // A target at the transform's own position gives no direction to look in, so the rotation
    // stays.
    if (glm::length(direction) < 1e-12f) return;
    SetRotation(LookRotation(direction, worldUp));
}

// Self turns the delta by the world rotation but does not scale it: for an object turned 90
// degrees about y, (0, 0, 1) moves it 1 along world x.
void Transform::Translate(const Vector3& delta, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        SetLocalRotation(m_localRotation * Euler(eulerDegrees));
    } else {
        SetRotation(Euler(eulerDegrees) * Rotation());
    }
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    return Vector3(LocalToWorldMatrix() * Vector4(localPoint, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    return Vector3(CachedWorldToLocal() * Vector4(worldPoint, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& localDirection) const {
    return Rotation() * localDirection;
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const {
    return glm::inverse(Rotation()) * worldDirection;
}

Vector3 Transform::TransformVector(const Vector3& localVector) const {
    // The w of 0 cancels the translation column, where the 1 in TransformPoint lets it in.
    return Vector3(LocalToWorldMatrix() * Vector4(localVector, 0.0f));
}

Vector3 Transform::InverseTransformVector(const Vector3& worldVector) const {
    return Vector3(CachedWorldToLocal() * Vector4(worldVector, 0.0f));
}

}  // namespace Engine
