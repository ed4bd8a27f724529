#pragma once
// The load-once accessor of an editor-authored configuration asset. T derives from
// GenericConfig<T> and names itself with `static constexpr const char* TYPE_NAME`;
// the asset is the resource whose path is that name, else "Configs/" + the name,
// read from the content of the live world. Loaded on first use and kept for the
// process; writing Instance replaces it.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/world/World.h"

namespace ZBGameplay {

template <typename T>
class GenericConfig {
public:
    static constexpr const char* CONFIG_LOCATION_OLD = "Configs";

    // The cached asset, loaded on first use; null when neither path holds one.
    static T* Instance() {
        if (!s_instance) s_instance = Load();
        return s_instance.get();
    }
    static void SetInstance(std::shared_ptr<T> instance) { s_instance = std::move(instance); }

    // Authoring support: creates the directory when it is missing.
    static void ValidateDirectory(const std::filesystem::path& directory) {
        std::error_code error;
        std::filesystem::create_directories(directory, error);
    }

private:
    static std::shared_ptr<T> Load() {
        Engine::World* world = Engine::World::Active();
        if (!world) return nullptr;
        if (std::shared_ptr<T> asset = world->Content().template Load<T>(T::TYPE_NAME)) return asset;
        return world->Content().template Load<T>(std::string(CONFIG_LOCATION_OLD) + "/" + T::TYPE_NAME);
    }

    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): one per config type
    static inline std::shared_ptr<T> s_instance;
};

}  // namespace ZBGameplay
