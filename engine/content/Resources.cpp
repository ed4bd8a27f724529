/*
 * Forwards path lookups to the content library of whichever world is active at the moment of the
 * call, without keeping a pointer to it. ActiveLibrary logs the missing world, so the callers only
 * test for null and return an empty result.
 */
#include "engine/content/Resources.h"

#include "engine/log/Log.h"
#include "engine/world/World.h"

namespace Engine {

ContentLibrary* Resources::ActiveLibrary() {
    World* world = World::Active();
    if (!world) {
        Log::Error("Content", "Resources: no live World, so no content to load from");
        return nullptr;
    }
    return &world->Content();
}

TemplateRef Resources::LoadTemplate(std::string_view path) {
    ContentLibrary* library = ActiveLibrary();
    return library ? library->LoadTemplate(path) : TemplateRef{};
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    ContentLibrary* library = ActiveLibrary();
    return library ? library->LoadText(path) : std::nullopt;
}

void Resources::UnloadUnusedAssets() {
    if (ContentLibrary* library = ActiveLibrary()) library->UnloadUnusedAssets();
}

}  // namespace Engine
