/*
 * Lays templates along a path in rows and drops each object onto the ground below it. A pass
 * places the start, the end and then the middle rows; each goes through InstantiatePrefab, which
 * works out the poses, takes an object from the kept instances and lowers it. Refreshes of the
 * path run the pass again with the objects reused.
 */
#include "game/collectibles/SplinePopulator.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/world/World.h"
#include "game/collectibles/PathRow.h"

namespace ZBGameplay {
void SplinePopulator::Awake() {
    // Only subscribes: the first rows appear on the path's next refresh or a direct
    // UpdatePopulation call.
    ListenTo(m_populatedSpline.Get());
}

void SplinePopulator::ListenTo(Engine::PathSpline* path) {
    // An unchanged path keeps its subscription, which lets every pass call this.
    if (m_listenedSpline.Get() == path) return;
    m_listenedSpline = Engine::Ref<Engine::PathSpline>(path);
    if (path) {
        m_onRefreshed = path->OnRefreshed().Add(this, &SplinePopulator::OnSplineRefreshed);
    } else {
        m_onRefreshed.Reset();
    }
}

void SplinePopulator::UpdatePopulation(bool destroyInstances) {
    Engine::PathSpline* path = m_populatedSpline.Get();
    if (!path) return;
    // m_populatedSpline may have been set to another path since the last pass, so the subscription
    // follows it here.
    ListenTo(path);
    if (destroyInstances) DestroyAllInstances();
    m_instances.BeginPass();
    const float length = path->Length();

    // Start and end go before the middle rows, so when the path grows or shrinks the change falls
    // at the tail of the kept list. Their separation of 0 places a single object on the path.
    if (const Engine::TemplateRef* prefab = RandomPrefab(GetWorld().Random(), m_startPrefab))
        InstantiatePrefab(*prefab, 0.0f, 0.0f);
    if (const Engine::TemplateRef* prefab = RandomPrefab(GetWorld().Random(), m_endPrefab))
        InstantiatePrefab(*prefab, length, 0.0f);
    if (MiddleRowsFit(length, m_spacing, Name())) {
        for (int row = 1;; ++row) {
            // Multiplied rather than summed, so rounding does not build up along a long path.
            const float distance = static_cast<float>(row) * m_spacing;
            // A row that would fall on the end is left out: length 10 gives 3, 6 and 9 at spacing
            // 3, but only 5 at spacing 5.
            if (distance >= length) break;
            if (const Engine::TemplateRef* prefab = RandomPrefab(GetWorld().Random(), m_middlePrefabs)) {
                InstantiatePrefab(*prefab, distance, m_splineSeparation);
            }
        }
    }

    m_instances.EndPass();
}

void SplinePopulator::DestroyAllInstances() {
    m_instances.DestroyAll();
}

void SplinePopulator::InstantiatePrefab(const Engine::TemplateRef& prefab, float distance, float separation) {
    InstantiatePrefab(prefab, prefab, distance, separation);
}

void SplinePopulator::InstantiatePrefab(const Engine::TemplateRef& left, const Engine::TemplateRef& right,
                                        float distance, float separation) {
    const Engine::PathSpline* path = m_populatedSpline.Get();
    if (!path || !left || !right) return;
    PlaceRow(
        *path, left, right, distance, separation,
        [this](const Engine::TemplateRef& prefab, const Engine::Vector3& position, const Engine::Quaternion& rotation) {
            if (Engine::GameObject* placed = GetOrCreateInstance(prefab, position, rotation)) PlaceOverGround(*placed);
        });
}

Engine::GameObject* SplinePopulator::GetOrCreateInstance(const Engine::TemplateRef& prefab,
                                                         const Engine::Vector3& position,
                                                         const Engine::Quaternion& rotation) {
    Engine::GameObject* root = m_populateRoot.Get();
    return m_instances.Place(GetWorld(), prefab, position, rotation, root ? root->GetTransform() : GetTransform());
}

void SplinePopulator::PlaceOverGround(Engine::GameObject& go) {
    Engine::Transform& transform = go.GetTransform();
    // The ray starts at the object itself, so ground above the path is not found, and without a
    // hit the object stays at path height.
    if (const std::optional<Engine::Vector3> ground = GroundBelow(go, transform.Position(), m_groundCollisionLayer)) {
        transform.SetPosition(*ground);
    }
}

}  // namespace ZBGameplay
