/*
 * Runs the population pass that subclasses shape by overriding the start, middle and end hooks.
 * UpdatePopulation opens the pass, calls the hooks, trims what was not reused and records the
 * path's shape. Hooks place objects through InstantiatePrefab, which poses them beside the path
 * and then sets them above the ground. A refresh of the path is compared with the recorded shape
 * and leads to a new pass only if they differ.
 */
#include "game/collectibles/SplinePopulatorBase.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/world/World.h"
#include "game/collectibles/PathRow.h"
#include "game/config/ConfigParams.h"

namespace ZBGameplay {
namespace {

// High enough above the object for the ray to find ground that lies over the path as well as under
// it.
constexpr float kRayHeight = 1000.0f;
constexpr float kDefaultGroundSeparation = 0.25f;  // the tuning's default, without a tuning asset

}  // namespace

// Used both for parenting the objects and for measuring the shape, so the two must keep to the
// same transform.
Engine::Transform& SplinePopulatorBase::RowsParent() const {
    Engine::GameObject* root = m_populateRoot.Get();
    return root ? root->GetTransform() : GetTransform();
}

// Measured relative to the rows' parent, since the rows are its children: when path and parent
// move together, the rows move along and need no new pass. The ends and the length are there
// because editing control points leaves the matrix unchanged.
SplinePopulatorBase::PathShape SplinePopulatorBase::ShapeOf(const Engine::PathSpline& path) const {
    const Engine::Transform& parent = RowsParent();
    return PathShape{parent.WorldToLocalMatrix() * path.GetTransform().LocalToWorldMatrix(),
                     parent.InverseTransformPoint(path.GetPositionAtRelativePosition(0.0f)),
                     parent.InverseTransformPoint(path.GetPositionAtRelativePosition(1.0f)), path.Length()};
}

void SplinePopulatorBase::Awake() {
    // Populates at once and subscribes on the way, without waiting for a refresh.
    UpdatePopulation(false);
}

void SplinePopulatorBase::ListenTo(Engine::PathSpline* path) {
    if (m_listenedSpline.Get() == path) return;
    m_listenedSpline = Engine::Ref<Engine::PathSpline>(path);
    if (path) {
        m_onRefreshed = path->OnRefreshed().Add(this, &SplinePopulatorBase::OnSplineRefreshed);
    } else {
        m_onRefreshed.Reset();
    }
}

// m_populatedShape is empty until a pass has finished, so a refresh before then populates whatever
// the shape.
void SplinePopulatorBase::OnSplineRefreshed() {
    const Engine::PathSpline* path = m_populatedSpline.Get();
    // Rebuilding without a change of shape (a first query, say) keeps the rows.
    if (!path || (m_populatedShape && *m_populatedShape == ShapeOf(*path))) return;
    UpdatePopulation(false);
}

void SplinePopulatorBase::UpdatePopulation(bool destroyInstances) {
    Engine::PathSpline* path = m_populatedSpline.Get();
    if (!path) return;
    ListenTo(path);
    if (destroyInstances) DestroyAllInstances();
    m_instances.BeginPass();
    const float length = path->Length();

    // Objects are reused by order of placement, so the hooks run in a fixed order with the middle
    // rows last, where a changed row count affects only the tail. A hook that places fewer objects
    // than last time shifts the later ones to other slots.
    SpawnStartPrefab();
    SpawnEndPrefab();
    if (MiddleRowsFit(length, m_spacing, Name())) {
        for (int row = 1;; ++row) {
            const float distance = static_cast<float>(row) * m_spacing;
            // With spacing 9, a length of 30 gives rows at 9, 18 and 27; a length of 27 gives only
            // 9 and 18, since the end hook covers the end.
            if (distance >= length) break;
            SpawnMiddlePrefab(distance);
        }
    }

    // Has to follow the last hook, because it destroys whatever the pass has not claimed by now.
    m_instances.EndPass();
    m_populatedShape = ShapeOf(*path);
}

void SplinePopulatorBase::DestroyAllInstances() {
    // The recorded shape stays, so a refresh with the same shape does not bring the rows back;
    // that takes a call to UpdatePopulation.
    m_instances.DestroyAll();
}

void SplinePopulatorBase::SpawnStartPrefab() {
    if (const Engine::TemplateRef* prefab = RandomPrefab(m_startPrefab)) InstantiatePrefab(*prefab, 0.0f, 0.0f);
}

void SplinePopulatorBase::SpawnMiddlePrefab(float dist) {
    if (const Engine::TemplateRef* prefab = RandomPrefab(m_middlePrefabs)) {
        InstantiatePrefab(*prefab, dist, m_splineSeparation);
    }
}

void SplinePopulatorBase::SpawnEndPrefab() {
    const Engine::PathSpline* path = m_populatedSpline.Get();
    if (!path) return;
    if (const Engine::TemplateRef* prefab = RandomPrefab(m_endPrefab)) InstantiatePrefab(*prefab, path->Length(), 0.0f);
}

const Engine::TemplateRef* SplinePopulatorBase::RandomPrefab(const std::vector<Engine::TemplateRef>& prefabs) {
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function.
    return ZBGameplay::RandomPrefab(GetWorld().Random(), prefabs);
}

void SplinePopulatorBase::InstantiatePrefab(const Engine::TemplateRef& prefab, float distance, float separation) {
    InstantiatePrefab(prefab, prefab, distance, separation);
}

void SplinePopulatorBase::InstantiatePrefab(const Engine::TemplateRef& left, const Engine::TemplateRef& right,
                                            float distance, float separation) {
    const Engine::PathSpline* path = m_populatedSpline.Get();
    // Both templates must be set even if the separation is about zero and only the left one would
    // be placed.
    if (!path || !left || !right) return;
    PlaceRow(
        *path, left, right, distance, separation,
        [this](const Engine::TemplateRef& prefab, const Engine::Vector3& position, const Engine::Quaternion& rotation) {
            if (Engine::GameObject* placed = GetOrCreateInstance(prefab, position, rotation)) PlaceOverGround(*placed);
        });
}

Engine::GameObject* SplinePopulatorBase::GetOrCreateInstance(const Engine::TemplateRef& prefab,
                                                             const Engine::Vector3& position,
                                                             const Engine::Quaternion& rotation) {
    return m_instances.Place(GetWorld(), prefab, position, rotation, RowsParent());
}

void SplinePopulatorBase::PlaceOverGround(Engine::GameObject& go) {
    Engine::Transform& transform = go.GetTransform();
    // Rises from the pose Place has just set, so x and z remain those of the row.
    const Engine::Vector3 origin = transform.Position() + Engine::Vec3::Up * kRayHeight;
    if (const std::optional<Engine::Vector3> ground = GroundBelow(go, origin, m_groundCollisionLayer)) {
        const ConfigParams* params = ConfigParams::Instance();
        const float separation = params ? params->collectablesGroundSeparation : kDefaultGroundSeparation;
        // Ground at y = 2 with the default separation puts the object at y = 2.25; without a hit
        // it keeps its height on the path.
        transform.SetPosition(*ground + Engine::Vec3::Up * separation);
    }
}

}  // namespace ZBGameplay
