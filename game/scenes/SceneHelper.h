#pragma once
// Scene operations by name on the active world, answering whether they could be done
// instead of failing.

#include <string_view>

#include "engine/world/World.h"

namespace ZBGameplay {

class SceneHelper {
public:
    SceneHelper() = delete;

    // Loads the active scene again, by name (single mode).
    static void ReloadScene();
    // Loads the scene in `mode`; false, without loading, when no such scene exists.
    static bool LoadSceneByName(std::string_view name, Engine::LoadSceneMode mode);
    // Whether a scene file of that name exists.
    static bool IsSceneValid(std::string_view name);
    // Starts unloading the loaded scene of that name; false when none is loaded.
    static bool UnloadScene(std::string_view name);
};

}  // namespace ZBGameplay
