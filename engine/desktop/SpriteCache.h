#pragma once
// UI sprite textures by resource path (content/resources/<path>.png, or .jpg), loaded
// on first use and kept. A sprite that is missing or cannot be read is logged once;
// its images draw as plain rectangles of their colour.

#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/desktop/SdlHandles.h"

namespace Engine::Desktop {

class SpriteCache {
public:
    SpriteCache(SDL_Renderer& renderer, std::filesystem::path contentRoot);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // Null for an empty path or a sprite that cannot be loaded.
    SDL_Texture* Sprite(const std::string& resourcePath);

private:
    SDL_Renderer& m_renderer;
    std::filesystem::path m_contentRoot;
    std::map<std::string, TextureHandle> m_sprites;  // a failed load keeps a null entry
};

}  // namespace Engine::Desktop
