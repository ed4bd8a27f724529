#pragma once
// Resource lookups by path on the active world's content library (see ContentLibrary):
//   auto params = Engine::Resources::Load<ConfigParams>("Configs/ConfigParams");
//   Engine::TemplateRef screen = Engine::Resources::LoadTemplate("Prefabs/Screens/StartScreen");
// Assets are cached per path, so two loads answer the same object. Without a live world
// every lookup answers empty (logged).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/ContentLibrary.h"
#include "engine/content/TemplateRef.h"

namespace Engine {

class Resources {
public:
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view path) {
        ContentLibrary* library = ActiveLibrary();
        return library ? library->Load<T>(path) : nullptr;
    }
    static TemplateRef LoadTemplate(std::string_view path);
    static std::optional<std::string> LoadText(std::string_view path);
    static void UnloadUnusedAssets();

private:
    static ContentLibrary* ActiveLibrary();
};

}  // namespace Engine
