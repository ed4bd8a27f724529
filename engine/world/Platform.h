#pragma once
// The platform services the app hands to its world: the data folder, the preference
// store, the device's facts. The app owns them; the world carries a non-owning
// pointer (World::GetPlatform), null in tests that need none of them.

#include <filesystem>

namespace Engine {

class Device;
class PreferenceStore;

struct Platform {
    std::filesystem::path dataFolder;
    PreferenceStore* preferences = nullptr;
    const Device* device = nullptr;
};

}  // namespace Engine
