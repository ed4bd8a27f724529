/*
 * Finds, opens and measures fonts and turns single lines of text into textures, keeping each
 * result in a map so that repeated frames cost a lookup. Layout splits and measures text with the
 * font that Font opens, and Line renders one of those lines at the same rendered size. Both stamp
 * what they hand out with the current frame number, which EndFrame advances and uses to drop stale
 * entries. Returned pointers stay good while other entries are added, because map nodes do not
 * move, but not past the EndFrame that drops them.
 */
#include "engine/desktop/TextCache.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/log/Log.h"

namespace Engine::Desktop {

namespace {

constexpr std::string_view kTag = "Text";
// A line or layout not used for this many frames is released.
constexpr std::int64_t kKeepFrames = 90;

// Gives 0 when SDL_ttf cannot measure the text, so such a line counts as fitting any width.
int TextWidth(TTF_Font& font, const std::string& text) {
    int width = 0;
    int height = 0;
    if (text.empty() || TTF_SizeUTF8(&font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

// The error_code overload keeps a file system error from throwing; it then counts as no file.
bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Breaks one paragraph (no line breaks inside) at spaces so each line fits `width`.
// A word wider than the line keeps a line of its own.
void WrapParagraph(TTF_Font& font, const std::string& paragraph, int width, std::vector<std::string>& lines) {
    std::string line;
    std::size_t at = 0;
    // The bound includes size(), so an empty paragraph still passes once and yields one blank
    // line. Two spaces in a row give an empty word, which keeps the extra space inside a line,
    // while spaces at the start of a line vanish.
    while (at <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', at);
        if (end == std::string::npos) end = paragraph.size();
        const std::string word = paragraph.substr(at, end - at);
        const std::string joined = line.empty() ? word : line + " " + word;
        if (!line.empty() && TextWidth(font, joined) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = joined;
        }
        at = end + 1;
    }
    lines.push_back(line);
}

}  // namespace

TextCache::TextCache(SDL_Renderer& renderer, std::filesystem::path contentRoot)
    : m_renderer(renderer), m_contentRoot(std::move(contentRoot)), m_ttfReady(TTF_Init() == 0) {
    if (!m_ttfReady) Log::Error(kTag, std::string("cannot start the font engine: ") + TTF_GetError());
}

TextCache::~TextCache() {
    // Fonts must be closed before TTF_Quit, and the members' own destructors would run only after
    // this body.
    m_lines.clear();
    m_layouts.clear();
    m_fonts.clear();
    if (m_ttfReady) TTF_Quit();
}

// Up to 24 every whole size is used, up to 64 even sizes, then multiples of four up to 512: 33
// gives 34 and 65 gives 68. That limits one font name to 156 sizes, which matters because open
// fonts are not released before the destructor.
int TextCache::RenderedSize(float pixelSize) {
    if (!std::isfinite(pixelSize) || pixelSize < 1.0f) return 1;
    const int size = static_cast<int>(std::lround(pixelSize));
    if (size <= 24) return size;
    if (size <= 64) return (size + 1) / 2 * 2;
    return std::min(512, (size + 3) / 4 * 4);
}

// Looks in the content folder first, then for a face with the same file name in the font folder.
// The answer is remembered even when it is the default, so a missing font is searched for and
// logged once.
std::filesystem::path TextCache::ResolveFont(const std::string& font) {
    if (const auto known = m_fontFiles.find(font); known != m_fontFiles.end()) return known->second;
    std::filesystem::path file = LIFEPATH_DEFAULT_FONT;
    if (!font.empty()) {
        const std::filesystem::path resource = m_contentRoot / "resources" / (font + ".ttf");
        const std::filesystem::path face =
            std::filesystem::path(LIFEPATH_FONT_FOLDER) / (std::filesystem::path(font).filename().string() + ".ttf");
        if (IsFile(resource)) {
            file = resource;
        } else if (IsFile(face)) {
            file = face;
        } else {
            Log::Error(kTag, "font \"" + font + "\" not found (looked for " + resource.string() + " and " +
                                 face.string() + "); drawing with the default font");
        }
    }
    m_fontFiles.emplace(font, file);
    return file;
}

TTF_Font* TextCache::Font(const std::string& font, int renderedSize) {
    if (!m_ttfReady) return nullptr;
    const auto key = std::make_pair(font, renderedSize);
    if (const auto open = m_fonts.find(key); open != m_fonts.end()) return open->second.get();

    const std::filesystem::path file = ResolveFont(font);
    FontHandle handle(TTF_OpenFont(file.c_str(), renderedSize));
    if (!handle && file != LIFEPATH_DEFAULT_FONT) {
        Log::Error(kTag, "cannot open font " + file.string() + ": " + TTF_GetError() + "; using the default font");
        // Later sizes of this font now go straight to the default, without another failed open and
        // log line.
        m_fontFiles[font] = LIFEPATH_DEFAULT_FONT;
        handle.reset(TTF_OpenFont(LIFEPATH_DEFAULT_FONT, renderedSize));
    }
    if (!handle) {
        if (!m_reportedNoFont) {
            Log::Error(kTag, std::string("cannot open the default font " LIFEPATH_DEFAULT_FONT ": ") + TTF_GetError() +
                                 " (install fonts-dejavu-core); texts are not drawn");
            m_reportedNoFont = true;
        }
        // Nothing is stored for this failure, so the next call tries again; only the message is
        // held back.
        return nullptr;
    }
    return m_fonts.emplace(key, std::move(handle)).first->second.get();
}

TextLayout TextCache::BuildLayout(TTF_Font& font, const std::string& text, int wrapWidth) const {
    TextLayout layout;
    layout.lineSkip = TTF_FontLineSkip(&font);
    layout.ascent = TTF_FontAscent(&font);
    std::size_t at = 0;
    // As in WrapParagraph, the bound includes size(): "a\n\nb" gives three lines, and text ending
    // in a line break gets a blank last line. The layout therefore has at least one line, which
    // DrawText relies on when it takes the widest.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(at, end - at);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (wrapWidth > 0) {
            WrapParagraph(font, paragraph, wrapWidth, layout.lines);
        } else {
            layout.lines.push_back(paragraph);
        }
        at = end + 1;
    }
    // Widths run parallel to lines, index for index.
    for (const std::string& line : layout.lines) layout.widths.push_back(TextWidth(font, line));
    return layout;
}

const TextLayout* TextCache::Layout(const std::string& font, int renderedSize, const std::string& text, int wrapWidth) {
    const auto key = std::make_tuple(font, renderedSize, text, wrapWidth);
    if (auto known = m_layouts.find(key); known != m_layouts.end()) {
        known->second.lastUsed = m_frame;
        return &known->second;
    }
    TTF_Font* open = Font(font, renderedSize);
    if (!open) return nullptr;
    TextLayout layout = BuildLayout(*open, text, wrapWidth);
    layout.lastUsed = m_frame;
    return &m_layouts.emplace(key, std::move(layout)).first->second;
}

const TextLine* TextCache::Line(const std::string& font, int renderedSize, const std::string& line) {
    if (line.empty()) return nullptr;
    const auto key = std::make_tuple(font, renderedSize, line);
    if (auto known = m_lines.find(key); known != m_lines.end()) {
        known->second.lastUsed = m_frame;
        // A failed entry is stamped too, so it stays quiet for as long as the line is being asked
        // for.
        return known->second.texture ? &known->second : nullptr;
    }
    TTF_Font* open = Font(font, renderedSize);
    if (!open) return nullptr;

    TextLine shaped;
    shaped.lastUsed = m_frame;
    // White, because a texture's colour mod multiplies: one texture can then be drawn in any
    // colour.
    const SurfaceHandle surface(TTF_RenderUTF8_Blended(open, line.c_str(), SDL_Color{255, 255, 255, 255}));
    if (surface) {
        shaped.texture.reset(SDL_CreateTextureFromSurface(&m_renderer, surface.get()));
        shaped.width = surface->w;
        shaped.height = surface->h;
    }
    if (!shaped.texture) {
        // Kept as a failed entry, so a line that cannot be shaped is reported once.
        Log::Error(kTag, "cannot draw the text \"" + line + "\": " + SDL_GetError());
    } else {
        SDL_SetTextureBlendMode(shaped.texture.get(), SDL_BLENDMODE_BLEND);
    }
    const TextLine& stored = m_lines.emplace(key, std::move(shaped)).first->second;
    return stored.texture ? &stored : nullptr;
}

void TextCache::EndFrame() {
    // An entry last used in frame 10 is dropped when the counter reaches 101, the first difference
    // above 90.
    ++m_frame;
    std::erase_if(m_lines, [&](const auto& entry) { return m_frame - entry.second.lastUsed > kKeepFrames; });
    std::erase_if(m_layouts, [&](const auto& entry) { return m_frame - entry.second.lastUsed > kKeepFrames; });
}

}  // namespace Engine::Desktop
