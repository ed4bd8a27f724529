#include "game/collectibles/SplinePopulator.h"

#include <cmath>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/world/World.h"
#include "game/collectibles/PathRow.h"

namespace ZBGameplay {
namespace {
constexpr float kSeparationEpsilon = 1e-5f;
}

void SplinePopulator::Awake() {
    ListenTo(m_populatedSpline.Get());
}

void SplinePopulator::OnDestroy() {
    ListenTo(nullptr);
}

void SplinePopulator::ListenTo(Engine::PathSpline* path) {
    if (m_listenedSpline.Get() == path) return;
    if (Engine::PathSpline* old = m_listenedSpline.Get())
        old->OnRefreshed().Remove(this, &SplinePopulator::OnSplineRefreshed);
    m_listenedSpline = Engine::Ref<Engine::PathSpline>(path);
    if (path) path->OnRefreshed().Add(this, &SplinePopulator::OnSplineRefreshed);
}

void SplinePopulator::UpdatePopulation(bool destroyInstances) {
    Engine::PathSpline* path = m_populatedSpline.Get();
    if (!path) return;
    ListenTo(path);
    if (destroyInstances) DestroyAllInstances();
    m_instanceCount = 0;
    const float length = path->Length();

    if (const Engine::TemplateRef* prefab = RandomPrefab(m_startPrefab)) InstantiatePrefab(*prefab, 0.0f, 0.0f);
    if (const Engine::TemplateRef* prefab = RandomPrefab(m_endPrefab)) InstantiatePrefab(*prefab, length, 0.0f);
    if (m_spacing > 0.0f) {
        for (int row = 1;; ++row) {
            const float distance = static_cast<float>(row) * m_spacing;
            if (distance >= length) break;
            if (const Engine::TemplateRef* prefab = RandomPrefab(m_middlePrefabs)) {
                InstantiatePrefab(*prefab, distance, m_splineSeparation);
            }
        }
    }

    for (std::size_t index = static_cast<std::size_t>(m_instanceCount); index < m_instances.size(); ++index) {
        if (Engine::GameObject* surplus = m_instances[index].Get()) Engine::Object::Destroy(surplus);
    }
    m_instances.resize(static_cast<std::size_t>(m_instanceCount));
}

void SplinePopulator::DestroyAllInstances() {
    for (const Engine::Ref<Engine::GameObject>& instance : m_instances) {
        if (Engine::GameObject* object = instance.Get()) Engine::Object::Destroy(object);
    }
    m_instances.clear();
    m_instanceCount = 0;
}

const Engine::TemplateRef* SplinePopulator::RandomPrefab(const std::vector<Engine::TemplateRef>& prefabs) {
    if (prefabs.empty()) return nullptr;
    return &prefabs[static_cast<std::size_t>(GetWorld().GetRandom().Range(0, static_cast<int>(prefabs.size())))];
}

void SplinePopulator::InstantiatePrefab(const Engine::TemplateRef& prefab, float distance, float separation) {
    InstantiatePrefab(prefab, prefab, distance, separation);
}

void SplinePopulator::InstantiatePrefab(const Engine::TemplateRef& left, const Engine::TemplateRef& right,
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

Engine::GameObject* SplinePopulator::GetOrCreateInstance(const Engine::TemplateRef& prefab,
                                                         const Engine::Vector3& position,
                                                         const Engine::Quaternion& rotation) {
    const std::size_t index = static_cast<std::size_t>(m_instanceCount);
    Engine::GameObject* instance = index < m_instances.size() ? m_instances[index].Get() : nullptr;
    if (!instance) {
        Engine::GameObject* root = m_populateRoot.Get();
        instance = GetWorld().Instantiate(prefab, position, rotation, root ? &root->GetTransform() : &GetTransform());
        if (!instance) return nullptr;
        if (index < m_instances.size()) {
            m_instances[index] = Engine::Ref<Engine::GameObject>(instance);
        } else {
            m_instances.emplace_back(instance);
        }
    } else {
        instance->GetTransform().SetPositionAndRotation(position, rotation);
    }
    ++m_instanceCount;
    return instance;
}

void SplinePopulator::PlaceOverGround(Engine::GameObject& go) {
    Engine::Physics& physics = Engine::Physics::Of(GetWorld());
    const bool hitTriggers = physics.QueriesHitTriggers();
    physics.SetQueriesHitTriggers(false);
    std::vector<Engine::Collider*> hidden;
    for (Engine::Collider* collider : go.GetComponentsInChildren<Engine::Collider>(true)) {
        if (!collider->Enabled()) continue;
        collider->SetEnabled(false);
        hidden.push_back(collider);
    }

    Engine::Transform& transform = go.GetTransform();
    if (const auto hit = physics.Raycast(transform.Position(), -Engine::Vec3::Up, Engine::Physics::kInfinity,
                                         m_groundCollisionLayer)) {
        transform.SetPosition(hit->point);
    }

    for (Engine::Collider* collider : hidden) collider->SetEnabled(true);
    physics.SetQueriesHitTriggers(hitTriggers);
}

}  // namespace ZBGameplay
