/*
 * Wraps the active world's scene calls so that a missing world or scene becomes a false or an
 * early return. The operations that change scenes fetch the world through LiveWorld, which logs
 * the operation's name when none is running.
 */
#include "game/scenes/SceneHelper.h"

#include <string>

#include "engine/log/Log.h"

namespace ZBGameplay {
namespace {
constexpr std::string_view kTag = "SceneHelper";

Engine::World* LiveWorld(const char* operation) {
    Engine::World* world = Engine::World::Active();
    if (!world) Engine::Log::Error(kTag, std::string(operation) + ": no world is running");
    return world;
}
}  // namespace

void SceneHelper::ReloadScene() {
    Engine::World* world = LiveWorld("ReloadScene");
    if (!world || !world->ActiveScene()) return;
    // Kept in a local string so the name outlives the active scene, which the single-mode load
    // replaces.
    const std::string name = world->ActiveScene()->Name();
    world->LoadScene(name, Engine::LoadSceneMode::Single);
}

bool SceneHelper::LoadSceneByName(std::string_view name, Engine::LoadSceneMode mode) {
    Engine::World* world = LiveWorld("LoadSceneByName");
    if (!world || !world->SceneExists(name)) return false;
    return world->LoadScene(name, mode) != nullptr;
}

bool SceneHelper::IsSceneValid(std::string_view name) {
    // Asks for the world directly rather than through LiveWorld, so a query without a world
    // answers false and logs nothing.
    Engine::World* world = Engine::World::Active();
    return world && !name.empty() && world->SceneExists(name);
}

bool SceneHelper::UnloadScene(std::string_view name) {
    Engine::World* world = LiveWorld("UnloadScene");
    return world && world->UnloadScene(name);
}

}  // namespace ZBGameplay
