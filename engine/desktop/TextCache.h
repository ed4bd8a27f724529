#pragma once
// Fonts and rendered text for the UI renderer. Text is shaped by SDL_ttf one line at
// a time into white textures that the renderer tints, and kept while it is drawn:
// a line not drawn for a while is released. Font sizes are rounded to a few steps
// and the line scaled to the exact size when drawn, so an animated scale does not
// open a font per frame.
//
// Fonts: a text's font is a resource path (content/resources/<path>.ttf) or the name
// of a DejaVu face ("DejaVuSans-Bold"); empty is DejaVu Sans. A font that cannot be
// opened is logged once and the default is used.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/desktop/SdlHandles.h"

namespace Engine::Desktop {

// One line of shaped text, white on transparent, at the font's rendered size.
struct TextLine {
    TextureHandle texture;
    int width = 0;
    int height = 0;
    std::int64_t lastUsed = 0;
};

// A paragraph broken into lines at a width, measured at the rendered size.
struct TextLayout {
    std::vector<std::string> lines;
    std::vector<int> widths;
    int lineSkip = 0;  // the font's line height
    int ascent = 0;
    std::int64_t lastUsed = 0;
};

class TextCache {
public:
    TextCache(SDL_Renderer& renderer, std::filesystem::path contentRoot);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The size a font is really opened at for a wanted pixel size.
    static int RenderedSize(float pixelSize);

    // Null when no font can be opened at all (then no text is drawn).
    TTF_Font* Font(const std::string& font, int renderedSize);
    // Lines of `text` (split at line breaks, and at spaces to fit `wrapWidth` rendered
    // pixels when it is positive).
    const TextLayout* Layout(const std::string& font, int renderedSize, const std::string& text, int wrapWidth);
    // The texture of one line, or null for an empty line or a shaping failure.
    const TextLine* Line(const std::string& font, int renderedSize, const std::string& line);

    // Releases what was not used for a while; call once per drawn frame.
    void EndFrame();
    std::size_t CachedLineCount() const { return m_lines.size(); }

private:
    std::filesystem::path ResolveFont(const std::string& font);
    TextLayout BuildLayout(TTF_Font& font, const std::string& text, int wrapWidth) const;

    SDL_Renderer& m_renderer;
    std::filesystem::path m_contentRoot;
    std::map<std::pair<std::string, int>, FontHandle> m_fonts;
    std::map<std::string, std::filesystem::path> m_fontFiles;
    std::map<std::tuple<std::string, int, std::string>, TextLine> m_lines;
    std::map<std::tuple<std::string, int, std::string, int>, TextLayout> m_layouts;
    std::int64_t m_frame = 0;
    bool m_ttfReady = false;
    bool m_reportedNoFont = false;
};

}  // namespace Engine::Desktop
