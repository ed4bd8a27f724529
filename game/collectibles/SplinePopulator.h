#pragma once
// The plain-scenery populator: the same rows as SplinePopulatorBase (start, middle
// pairs, end), laid out again whenever its path reports a refresh, with objects put
// exactly on the ground found straight below them.
//
// Content: {"type": "SplinePopulator", ...the fields of SplinePopulatorBase}

#include <cstdint>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/events/Subscription.h"
#include "engine/math/MathTypes.h"
#include "engine/paths/PathSpline.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/collectibles/PopulatedInstances.h"

namespace ZBGameplay {

class SplinePopulator : public Engine::Component {
public:
    void Awake() override;

    void UpdatePopulation(bool destroyInstances);
    void DestroyAllInstances();
    void InstantiatePrefab(const Engine::TemplateRef& prefab, float distance, float separation);
    void InstantiatePrefab(const Engine::TemplateRef& left, const Engine::TemplateRef& right, float distance,
                           float separation);
    void PlaceOverGround(Engine::GameObject& go);

    const std::vector<Engine::Ref<Engine::GameObject>>& Instances() const { return m_instances.Instances(); }

    // Editor-set.
    Engine::Ref<Engine::PathSpline> m_populatedSpline;
    Engine::Ref<Engine::GameObject> m_populateRoot;
    float m_splineSeparation = 1.0f;
    float m_spacing = 1.0f;
    std::uint32_t m_groundCollisionLayer = 0;
    std::vector<Engine::TemplateRef> m_startPrefab;
    std::vector<Engine::TemplateRef> m_endPrefab;
    std::vector<Engine::TemplateRef> m_middlePrefabs;

private:
    void OnSplineRefreshed() { UpdatePopulation(false); }
    void ListenTo(Engine::PathSpline* path);
    Engine::GameObject* GetOrCreateInstance(const Engine::TemplateRef& prefab, const Engine::Vector3& position,
                                            const Engine::Quaternion& rotation);

    PopulatedInstances m_instances;  // with m_instanceCount, the objects the current pass used
    Engine::Ref<Engine::PathSpline> m_listenedSpline;
    Engine::Subscription m_onRefreshed;  // to m_listenedSpline's OnRefreshed
};

}  // namespace ZBGameplay
