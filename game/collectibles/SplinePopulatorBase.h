#pragma once
// Lays objects out along a path: a start row at distance 0, an end row at the path's
// length, and middle rows every `m_spacing` units in between, the middle rows
// `m_splineSeparation` to the left and right of the path. Objects are created under
// `m_populateRoot` and reused in order when the population is updated; surplus ones
// are destroyed. Each placed object is dropped onto the ground below it (rays against
// `m_groundCollisionLayer`), `collectablesGroundSeparation` above the hit.
//
// Stage content is generated, so the populator lays its objects out when it wakes
// and again whenever its path reports a change of shape or of place relative to the
// objects' parent; UpdatePopulation is the explicit (authoring) form.
//
// Content: {"type": "SplinePopulatorBase", "m_populatedSpline": {"ref": 3, "component": "PathSpline"},
//           "m_populateRoot": {"ref": 4}, "m_splineSeparation": 1.75, "m_spacing": 9,
//           "m_groundCollisionLayer": 1, "m_startPrefab": [{"resource": "..."}], ...}

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/events/Subscription.h"
#include "engine/math/MathTypes.h"
#include "engine/paths/PathSpline.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/collectibles/PopulatedInstances.h"

namespace ZBGameplay {

class SplinePopulatorBase : public Engine::Component {
public:
    void Awake() override;

    // Lays the rows out again; with `destroyInstances` every earlier object goes first.
    // Does nothing without a path.
    void UpdatePopulation(bool destroyInstances);
    void DestroyAllInstances();

    // One object on the path at `distance` (no separation: on the path itself).
    void InstantiatePrefab(const Engine::TemplateRef& prefab, float distance, float separation);
    // A row: `left` to the left of the path facing back, `right` to the right facing
    // forward (only when the separation is not zero). Needs both templates.
    void InstantiatePrefab(const Engine::TemplateRef& left, const Engine::TemplateRef& right, float distance,
                           float separation);
    void PlaceOverGround(Engine::GameObject& go);

    const std::vector<Engine::Ref<Engine::GameObject>>& Instances() const { return m_instances.Instances(); }
    int InstanceCount() const { return m_instances.Count(); }

    // Editor-set.
    Engine::Ref<Engine::PathSpline> m_populatedSpline;
    Engine::Ref<Engine::GameObject> m_populateRoot;
    float m_splineSeparation = 1.0f;
    float m_spacing = 1.0f;
    std::uint32_t m_groundCollisionLayer = 0;
    std::vector<Engine::TemplateRef> m_startPrefab;
    std::vector<Engine::TemplateRef> m_endPrefab;
    std::vector<Engine::TemplateRef> m_middlePrefabs;

protected:
    virtual void SpawnStartPrefab();
    virtual void SpawnMiddlePrefab(float dist);
    virtual void SpawnEndPrefab();
    virtual Engine::GameObject* GetOrCreateInstance(const Engine::TemplateRef& prefab, const Engine::Vector3& position,
                                                    const Engine::Quaternion& rotation);

    // A random template of the list; empty for an empty list.
    const Engine::TemplateRef* RandomPrefab(const std::vector<Engine::TemplateRef>& prefabs);

    // The placed objects and how many the current pass used (m_instanceCount).
    PopulatedInstances m_instances;

private:
    void OnSplineRefreshed();
    void ListenTo(Engine::PathSpline* path);

    // What the rows depend on, seen from where they are placed (so moving the path and
    // the rows together changes nothing): the path's placement, its ends and its length.
    struct PathShape {
        Engine::Matrix4 placement;
        Engine::Vector3 start;
        Engine::Vector3 end;
        float length;
        friend bool operator==(const PathShape&, const PathShape&) = default;
    };
    PathShape ShapeOf(const Engine::PathSpline& path) const;
    Engine::Transform& RowsParent() const;

    Engine::Ref<Engine::PathSpline> m_listenedSpline;
    Engine::Subscription m_onRefreshed;         // to m_listenedSpline's OnRefreshed
    std::optional<PathShape> m_populatedShape;  // the shape the rows were laid for
};

}  // namespace ZBGameplay
