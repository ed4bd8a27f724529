// Laying text out with the real font: line breaks, wrapping at a width, and the lines'
// textures kept while drawn and released when not.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>

#include "engine/desktop/SdlHandles.h"
#include "engine/desktop/TextCache.h"
#include "engine/log/Log.h"
#include "engine/text/Utf8.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::Desktop::TextCache;

class TextCacheTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, not the order of this list: the renderer
    // needs the surface, and the cache needs the renderer and the folder. Destruction runs the
    // other way, so the cache lets go of its textures while the renderer still exists. Drawing
    // into a surface needs no window.
    TextCacheTest()
        : m_surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32)),
          m_renderer(SDL_CreateSoftwareRenderer(m_surface.get())),
          m_cache(*m_renderer, m_content.Path()) {}

    TestSupport::TempDir m_content;
    Engine::Desktop::SurfaceHandle m_surface;
    Engine::Desktop::RendererHandle m_renderer;
    TextCache m_cache;
};

TEST_F(TextCacheTest, BreaksAtLineBreaksAndWrapsAtSpacesToTheWidth) {
    const Engine::Desktop::TextLayout* unwrapped = m_cache.Layout("", 24, "one two three four five six", 0);
    ASSERT_NE(unwrapped, nullptr);
    ASSERT_EQ(unwrapped->lines.size(), 1u);
    // Copied out before the next Layout call, so the test does not depend on how long the returned
    // layout stays valid. Using half of a measured width also keeps font metrics out of the test,
    // and guarantees that one line cannot hold the text.
    const int fullWidth = unwrapped->widths[0];

    const Engine::Desktop::TextLayout* wrapped = m_cache.Layout("", 24, "one two three four five six", fullWidth / 2);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_GE(wrapped->lines.size(), 2u);
    std::string joined;
    for (std::size_t i = 0; i < wrapped->lines.size(); ++i) {
        EXPECT_LE(wrapped->widths[i], fullWidth / 2) << wrapped->lines[i];
        // Joining with one space restores the text only if the space at a wrap belongs to neither
        // line; one left at an end would show up doubled.
        joined += (i ? " " : "") + wrapped->lines[i];
    }
    EXPECT_EQ(joined, "one two three four five six") << "wrapping must not lose or add words";

    // CR LF counts as one break, and two LFs in a row leave an empty line between them, hence four
    // entries.
    const Engine::Desktop::TextLayout* broken = m_cache.Layout("", 24, "first\r\nsecond\n\nfourth", 0);
    EXPECT_EQ(broken->lines, (std::vector<std::string>{"first", "second", "", "fourth"}));
    // A word wider than the line keeps a line of its own instead of vanishing.
    const Engine::Desktop::TextLayout* narrow = m_cache.Layout("", 24, "a extraordinarily b", 20);
    EXPECT_EQ(narrow->lines, (std::vector<std::string>{"a", "extraordinarily", "b"}));
    EXPECT_GT(narrow->lineSkip, 20);
}

TEST_F(TextCacheTest, KeepsLinesWhileDrawnAndFallsBackForUnknownFonts) {
    ASSERT_NE(m_cache.Line("", 32, "Tap to start"), nullptr);
    EXPECT_EQ(m_cache.Line("", 32, ""), nullptr);
    // The second text is asked for in frame 0 alone and then sits through 200 EndFrame calls,
    // enough for it to be released. The repeated text must stay a single entry, so the count ends
    // at 1.
    for (int frame = 0; frame < 200; ++frame) {
        m_cache.Line("", 32, "Tap to start");  // drawn every frame: kept
        if (frame == 0) m_cache.Line("", 32, "shown once");
        m_cache.EndFrame();
    }
    EXPECT_EQ(m_cache.CachedLineCount(), 1u);

    Engine::LogCapture log;
    EXPECT_NE(m_cache.Line("Fonts/NoSuchFont", 32, "still drawn"), nullptr);
    // A different size of the same missing font: the report goes by font name, not by name and
    // size.
    m_cache.Line("Fonts/NoSuchFont", 40, "again");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << "a missing font is reported once";
    EXPECT_NE(m_cache.Line("DejaVuSans-Bold", 32, "bold"), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << "a DejaVu face is found by name";
}

TEST(TextSizeTest, RenderedSizesRoundToFewSteps) {
    EXPECT_EQ(TextCache::RenderedSize(12.4f), 12);
    EXPECT_EQ(TextCache::RenderedSize(47.0f), 48);
    EXPECT_EQ(TextCache::RenderedSize(101.0f), 104);
    EXPECT_EQ(TextCache::RenderedSize(0.0f), 1);
    // Infinity gets the minimum and not the upper limit of 512 that 5000 gets. Converting it to
    // int would be undefined, so it has to be caught before the conversion.
    EXPECT_EQ(TextCache::RenderedSize(std::numeric_limits<float>::infinity()), 1);
    EXPECT_EQ(TextCache::RenderedSize(5000.0f), 512);
}

// Every character of every shipped language file (umlauts, accents, the inverted
// marks, typographic quotes) has a glyph in the default font, so no text shows boxes.
TEST_F(TextCacheTest, TheDefaultFontHasAGlyphForEveryCharacterOfTheLanguageFiles) {
    TTF_Font* font = m_cache.Font("", 32);
    ASSERT_NE(font, nullptr) << "the default font does not open";
    const std::filesystem::path folder = TestSupport::SourceDir() / "content/resources/Configs/Localisation";
    std::set<char32_t> characters;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Stops the test before decoding, so the loop below walks well-formed text alone and its
        // steps land on character starts.
        ASSERT_TRUE(Engine::Utf8::IsWellFormed(text)) << entry.path();
        for (std::size_t at = 0; at < text.size();) {
            const Engine::Utf8::Decoded decoded = Engine::Utf8::DecodeAt(text, at, Engine::Utf8::Invalid::Reject);
            // Control characters such as line feeds and tabs need no glyph. For ß the bytes C3 9F
            // decode to 0xDF, and the position moves on by 2.
            if (decoded.code >= 0x20) characters.insert(decoded.code);
            at += decoded.length;
        }
        ++files;
    }
    // Without these two checks an empty folder or a decoder that yields raw bytes could let the
    // glyph loop pass with little or nothing tested.
    EXPECT_GE(files, 4);
    EXPECT_TRUE(characters.contains(U'ß') && characters.contains(U'é') && characters.contains(U'¿'));
    for (const char32_t c : characters) {
        // The unary plus turns the char32_t into a plain integer, which the stream can print, so ß
        // would read U+df. EXPECT lets one run list all the missing glyphs.
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) << "no glyph for U+" << std::hex << +c;
    }
}

}  // namespace
