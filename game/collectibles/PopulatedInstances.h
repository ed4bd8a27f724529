#pragma once
// What the two populators share: the objects a pass placed along a path, reused in
// order by the next pass (moved to their new place) and trimmed to what that pass
// used; the random pick among a row's templates; and the ground straight below an
// object, found with the object's own colliders and trigger hits kept out of the ray.

#include <optional>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Random;
class Transform;
class World;
}  // namespace Engine

namespace ZBGameplay {

class PopulatedInstances {
public:
    // A new pass places its objects from the first one kept.
    void BeginPass() { m_instanceCount = 0; }
    // The next object of the pass at that pose: the kept one in its turn, else a new
    // instance of `prefab` under `parent`. Null when the template cannot be built.
    Engine::GameObject* Place(Engine::World& world, const Engine::TemplateRef& prefab, const Engine::Vector3& position,
                              const Engine::Quaternion& rotation, Engine::Transform& parent);
    // Destroys the objects the pass did not use.
    void EndPass();
    void DestroyAll();

    const std::vector<Engine::Ref<Engine::GameObject>>& Instances() const { return m_instances; }
    // Objects placed by the current pass so far.
    int Count() const { return m_instanceCount; }

private:
    std::vector<Engine::Ref<Engine::GameObject>> m_instances;
    int m_instanceCount = 0;
};

// A uniformly random template of the list, or null for an empty one.
const Engine::TemplateRef* RandomPrefab(Engine::Random& random, const std::vector<Engine::TemplateRef>& prefabs);

// Where a ray straight down from `origin` meets `groundLayers`, not counting `object`'s
// own colliders nor any trigger.
std::optional<Engine::Vector3> GroundBelow(Engine::GameObject& object, const Engine::Vector3& origin,
                                           std::uint32_t groundLayers);

}  // namespace ZBGameplay
