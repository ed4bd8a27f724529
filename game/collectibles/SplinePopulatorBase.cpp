#include "game/collectibles/SplinePopulatorBase.h"

#include <cmath>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/world/World.h"
#include "game/collectibles/PathRow.h"
#include "game/config/ConfigParams.h"

namespace ZBGameplay {
namespace {

constexpr float kRayHeight = 1000.0f;
constexpr float kSeparationEpsilon = 1e-5f;
constexpr float kDefaultGroundSeparation = 0.25f;  // the tuning's default, without a tuning asset

}  // namespace

Engine::Transform& SplinePopulatorBase::RowsParent() const {
    Engine::GameObject* root = m_populateRoot.Get();
    return root ? root->GetTransform() : GetTransform();
}

SplinePopulatorBase::PathShape SplinePopulatorBase::ShapeOf(const Engine::PathSpline& path) const {
    const Engine::Transform& parent = RowsParent();
    return PathShape{parent.WorldToLocalMatrix() * path.GetTransform().LocalToWorldMatrix(),
                     parent.InverseTransformPoint(path.GetPositionAtRelativePosition(0.0f)),
                     parent.InverseTransformPoint(path.GetPositionAtRelativePosition(1.0f)), path.Length()};
}

void SplinePopulatorBase::Awake() {
    UpdatePopulation(false);
}

void SplinePopulatorBase::OnDestroy() {
    ListenTo(nullptr);
}

void SplinePopulatorBase::ListenTo(Engine::PathSpline* path) {
    if (m_listenedSpline.Get() == path) return;
    if (Engine::PathSpline* old = m_listenedSpline.Get()) {
        old->OnRefreshed().Remove(this, &SplinePopulatorBase::OnSplineRefreshed);
    }
    m_listenedSpline = Engine::Ref<Engine::PathSpline>(path);
    if (path) path->OnRefreshed().Add(this, &SplinePopulatorBase::OnSplineRefreshed);
}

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
    m_instanceCount = 0;
    const float length = path->Length();

    SpawnStartPrefab();
    SpawnEndPrefab();
    if (m_spacing > 0.0f) {  // no spacing would never reach the end
        for (int row = 1;; ++row) {
            const float distance = static_cast<float>(row) * m_spacing;
            if (distance >= length) break;
            SpawnMiddlePrefab(distance);
        }
    }

    for (std::size_t index = static_cast<std::size_t>(m_instanceCount); index < m_instances.size(); ++index) {
        if (Engine::GameObject* surplus = m_instances[index].Get()) Engine::Object::Destroy(surplus);
    }
    m_instances.resize(static_cast<std::size_t>(m_instanceCount));
    m_populatedShape = ShapeOf(*path);
}

void SplinePopulatorBase::DestroyAllInstances() {
    for (const Engine::Ref<Engine::GameObject>& instance : m_instances) {
        if (Engine::GameObject* object = instance.Get()) Engine::Object::Destroy(object);
    }
    m_instances.clear();
    m_instanceCount = 0;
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
    if (prefabs.empty()) return nullptr;
    return &prefabs[static_cast<std::size_t>(GetWorld().GetRandom().Range(0, static_cast<int>(prefabs.size())))];
}

void SplinePopulatorBase::InstantiatePrefab(const Engine::TemplateRef& prefab, float distance, float separation) {
    InstantiatePrefab(prefab, prefab, distance, separation);
}

void SplinePopulatorBase::InstantiatePrefab(const Engine::TemplateRef& left, const Engine::TemplateRef& right,
                                            float distance, float separation) {
    const Engine::PathSpline* path = m_populatedSpline.Get();
    if (!path || !left || !right) return;
    const PathRow row = PathRowAt(*path, distance);
    if (Engine::GameObject* placed = GetOrCreateInstance(left, row.Left(separation), row.FacingBack())) {
        PlaceOverGround(*placed);
    }
    if (std::fabs(separation) <= kSeparationEpsilon) return;
    if (Engine::GameObject* placed = GetOrCreateInstance(right, row.Right(separation), row.FacingForward())) {
        PlaceOverGround(*placed);
    }
}

Engine::GameObject* SplinePopulatorBase::GetOrCreateInstance(const Engine::TemplateRef& prefab,
                                                             const Engine::Vector3& position,
                                                             const Engine::Quaternion& rotation) {
    const std::size_t index = static_cast<std::size_t>(m_instanceCount);
    Engine::GameObject* instance = index < m_instances.size() ? m_instances[index].Get() : nullptr;
    if (!instance) {
        instance = GetWorld().Instantiate(prefab, position, rotation, &RowsParent());
        if (!instance) return nullptr;  // the missing template is logged by the instantiation
        if (index < m_instances.size()) {
            m_instances[index] = Engine::Ref<Engine::GameObject>(instance);  // its old object went away
        } else {
            m_instances.emplace_back(instance);
        }
    } else {
        instance->GetTransform().SetPositionAndRotation(position, rotation);
    }
    ++m_instanceCount;
    return instance;
}

void SplinePopulatorBase::PlaceOverGround(Engine::GameObject& go) {
    Engine::Physics& physics = Engine::Physics::Of(GetWorld());
    const bool hitTriggers = physics.QueriesHitTriggers();
    physics.SetQueriesHitTriggers(false);
    // Hidden from the ray: the object's own colliders are not ground.
    std::vector<Engine::Collider*> hidden;
    for (Engine::Collider* collider : go.GetComponentsInChildren<Engine::Collider>(true)) {
        if (!collider->Enabled()) continue;
        collider->SetEnabled(false);
        hidden.push_back(collider);
    }

    Engine::Transform& transform = go.GetTransform();
    const Engine::Vector3 origin = transform.Position() + Engine::Vec3::Up * kRayHeight;
    if (const auto hit =
            physics.Raycast(origin, -Engine::Vec3::Up, Engine::Physics::kInfinity, m_groundCollisionLayer)) {
        const ConfigParams* params = ConfigParams::Instance();
        const float separation = params ? params->collectablesGroundSeparation : kDefaultGroundSeparation;
        transform.SetPosition(hit->point + Engine::Vec3::Up * separation);
    }

    for (Engine::Collider* collider : hidden) collider->SetEnabled(true);
    physics.SetQueriesHitTriggers(hitTriggers);
}

}  // namespace ZBGameplay
