/*
 * Gives every scene object its process-wide id and life token, and forwards the static operations
 * to a world. Operations on a target or parent use that object's world; the rest use the active
 * one, and answer null or an empty list when there is none.
 */
#include "engine/scene/Object.h"

#include <atomic>
#include <cassert>

#include "engine/log/Log.h"
#include "engine/world/World.h"

namespace Engine {
namespace {

std::int64_t NextInstanceId() {
    static std::atomic<std::int64_t> next{1};
    // Relaxed order is enough: ids need only be distinct, and no other data is published through
    // the counter.
    return next.fetch_add(1, std::memory_order_relaxed);
}

World* RequireActiveWorld(const char* operation) {
    World* world = World::Active();
    assert(world && "this operation needs a live World");
    // Reached only with asserts off; callers must still handle the null returned below.
    if (!world) Log::Error("Scene", std::string(operation) + " needs a live World; nothing done");
    return world;
}

}  // namespace

Object::Object() : m_life(std::make_shared<ObjectLife>()), m_instanceId(NextInstanceId()) {}

// The token is shared, so a holder that outlives the object can still read it and see alive as
// false.
Object::~Object() {
    // Normally cleared by the destruction step already; this covers teardown paths.
    m_life->alive = false;
}

const ObjectLifePtr& LifeOf(const Object& object) {
    return object.m_life;
}

void Object::Destroy(Object* target, float delaySeconds) {
    if (!target) return;
    target->GetWorld().Destroy(*target, delaySeconds);
}

void Object::DontDestroyOnLoad(Object* target) {
    if (!target) return;
    target->GetWorld().DontDestroyOnLoad(*target);
}

GameObject* Object::Instantiate(const TemplateRef& source, Transform* parent) {
    // A parent decides the world even when another one is active, so the new object joins its
    // parent's world.
    World* world = parent ? &parent->GetGameObject().GetWorld() : RequireActiveWorld("Instantiate");
    return world ? world->Instantiate(source, parent) : nullptr;
}

GameObject* Object::Instantiate(const TemplateRef& source, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    World* world = parent ? &parent->GetGameObject().GetWorld() : RequireActiveWorld("Instantiate");
    return world ? world->Instantiate(source, position, rotation, parent) : nullptr;
}

std::vector<Component*> Object::LoadedComponents(bool includeInactive) {
    World* world = RequireActiveWorld("FindObjectOfType");
    // The empty list makes FindObjectOfType answer null and FindObjectsOfType an empty vector.
    return world ? world->LoadedComponents(includeInactive) : std::vector<Component*>{};
}

}  // namespace Engine
