/*
 * Loads sprite textures on first request and hands out the same texture from then on. Each path is
 * looked up in the cache, then on disk, and the outcome is stored whether or not it worked.
 */
#include "engine/desktop/SpriteCache.h"

#include <SDL_image.h>

#include <system_error>

#include "engine/log/Log.h"

namespace Engine::Desktop {

SpriteCache::SpriteCache(SDL_Renderer& renderer, std::filesystem::path contentRoot)
    : m_renderer(renderer), m_contentRoot(std::move(contentRoot)) {}

SpriteCache::~SpriteCache() = default;

// The cache keeps ownership, so callers must not destroy the texture. Null means an empty path or
// a sprite that could not be loaded.
SDL_Texture* SpriteCache::Sprite(const std::string& resourcePath) {
    if (resourcePath.empty()) return nullptr;
    if (const auto known = m_sprites.find(resourcePath); known != m_sprites.end()) return known->second.get();

    TextureHandle texture;
    std::filesystem::path file;
    for (const char* extension : {".png", ".jpg"}) {
        // The extension is appended to the path, so "ui/play" is sought as resources/ui/play.png
        // and then as play.jpg.
        const std::filesystem::path candidate = m_contentRoot / "resources" / (resourcePath + extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            file = candidate;
            break;
        }
    }
    if (file.empty()) {
        Log::Error("Sprite", "sprite \"" + resourcePath + "\" not found (no " +
                                 (m_contentRoot / "resources" / resourcePath).string() +
                                 ".png); drawing its image as a plain rectangle");
    } else {
        texture.reset(IMG_LoadTexture(&m_renderer, file.c_str()));
        if (!texture) {
            Log::Error("Sprite", "cannot read sprite " + file.string() + ": " + IMG_GetError() +
                                     "; drawing its image as a plain rectangle");
        } else {
            SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        }
    }
    // Storing a null texture as well means a failed sprite is searched for and logged once per
    // path.
    return m_sprites.emplace(resourcePath, std::move(texture)).first->second.get();
}

}  // namespace Engine::Desktop
