// The scene's shortcuts past SDL's software rasteriser give exactly its pixels: the
// runs it fills instead of a triangle, and the triangles it leaves out as drawing
// nothing, checked against the rasteriser itself on seeded random triangles.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "engine/desktop/RunFill.h"
#include "engine/desktop/SceneRenderer.h"

namespace {

using Engine::Desktop::SceneRenderer;
namespace RunFill = Engine::Desktop::RunFill;

// Draws seeded random triangles with SDL's software renderer into small in-memory surfaces and
// compares whole surfaces byte for byte. One test keeps two targets: one gets the triangle through
// SDL_RenderGeometry, the other gets the runs from RunFill::AppendRuns as filled rectangles, and
// both must match. Another asks SceneRenderer::FillsNoPixel about tiny triangles and draws those
// it rejects, which must leave the target as cleared. A fixed table then pins single answers at
// the borders of that rule. A target has to be cleared before each drawing, since clearing also
// sets the viewport and clip rectangle.
constexpr SDL_Color kCleared{9, 8, 7, 255};

// A software renderer on a surface of its own, cleared, with the frame the desktop
// backend draws the scene in: a viewport with a clip rectangle of its size.
class Target {
public:
    // The initialisers run in member order, so the surface exists before the renderer is made on
    // it. If either creation fails the renderer stays null, which is what Valid() reports.
    Target(int width, int height, SDL_Rect frame)
        : m_surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          m_renderer(m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr),
          m_frame(frame) {}
    // The renderer goes first because it draws into the surface, which it does not own.
    ~Target() {
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_surface) SDL_FreeSurface(m_surface);
    }
    // Both pointers are owned, so a copy would destroy them twice.
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    bool Valid() const { return m_renderer != nullptr; }
    SDL_Renderer* Renderer() const { return m_renderer; }

    // Leaves blending off, so later rectangle fills write their colour and alpha unchanged. The
    // clip rectangle starts at 0,0 because SDL takes it relative to the viewport, not to the
    // surface.
    void Clear() {
        SDL_RenderSetViewport(m_renderer, nullptr);
        SDL_RenderSetClipRect(m_renderer, nullptr);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, kCleared.r, kCleared.g, kCleared.b, kCleared.a);
        SDL_RenderClear(m_renderer);
        const SDL_Rect inFrame{0, 0, m_frame.w, m_frame.h};
        SDL_RenderSetViewport(m_renderer, &m_frame);
        SDL_RenderSetClipRect(m_renderer, &inFrame);
    }
    // SDL queues draw calls, so without the flush the surface could still lack the last ones. The
    // copy spans the whole surface, bars included, so a pixel drawn outside the frame also breaks
    // a comparison.
    std::vector<Uint8> Pixels() {
        SDL_RenderFlush(m_renderer);
        const auto* bytes = static_cast<const Uint8*>(m_surface->pixels);
        return {bytes, bytes + static_cast<std::size_t>(m_surface->pitch) * static_cast<std::size_t>(m_surface->h)};
    }

private:
    SDL_Surface* m_surface;
    SDL_Renderer* m_renderer;
    SDL_Rect m_frame;
};

struct Frame {
    const char* what;
    int width;
    int height;
    SDL_Rect frame;
};
// The second frame leaves bars on all four sides: 11 columns left, 80 - 58 = 22 right, 7 rows
// above and 60 - 48 = 12 below. Drawing at (0, 0) there lands on surface pixel (11, 7).
const Frame kFrames[] = {
    {"the whole target", 61, 53, {0, 0, 61, 53}},
    {"a frame between bars", 80, 60, {11, 7, 47, 41}},
};

SDL_Vertex Corner(float x, float y, SDL_Color color) {
    return {{x, y}, color, {0.0f, 0.0f}};
}

TEST(SceneRasterTest, RunsFillTheRasterisersPixelsInItsColours) {
    std::mt19937 random(17);
    for (const Frame& frame : kFrames) {
        SCOPED_TRACE(frame.what);
        Target drawn(frame.width, frame.height, frame.frame);
        Target filled(frame.width, frame.height, frame.frame);
        ASSERT_TRUE(drawn.Valid() && filled.Valid()) << SDL_GetError();
        const float w = static_cast<float>(frame.frame.w);
        const float h = static_cast<float>(frame.frame.h);
        // Corners reach past every edge; some sit on whole pixels, where the edge rules matter.
        std::uniform_real_distribution<float> across(-0.4f * w, 1.4f * w);
        std::uniform_real_distribution<float> down(-0.4f * h, 1.4f * h);
        std::uniform_int_distribution<int> channel(0, 255);
        std::uniform_int_distribution<int> nudge(0, 6);
        std::size_t shaded = 0;  // triangles whose runs came in more than one colour
        std::size_t pixels = 0;
        // The colour kind repeats every 3 triangles and the rounding every 4, so each kind meets
        // whole-pixel corners within 12: t = 0 is flat, t = 4 slow and t = 8 any blend, all
        // rounded.
        for (int t = 0; t < 3000; ++t) {
            const SDL_Color base{static_cast<Uint8>(channel(random)), static_cast<Uint8>(channel(random)),
                                 static_cast<Uint8>(channel(random)), 255};
            SDL_Vertex corners[3];
            for (SDL_Vertex& corner : corners) {
                SDL_Color color = base;
                // The sum is an int, so 253 + 5 is held at 255 instead of wrapping to 2, which
                // would turn a slow change into a steep one.
                if (t % 3 == 1) color.g = static_cast<Uint8>(std::min(255, color.g + nudge(random)));  // slow
                if (t % 3 == 2)
                    color = {static_cast<Uint8>(channel(random)), static_cast<Uint8>(channel(random)),
                             static_cast<Uint8>(channel(random)), 255};  // any blend
                float x = across(random);
                float y = down(random);
                if (t % 4 == 0) {
                    x = std::round(x);
                    y = std::round(y);
                }
                corner = Corner(x, y, color);
            }
            drawn.Clear();
            SDL_RenderGeometry(drawn.Renderer(), nullptr, corners, 3, nullptr, 0);

            std::vector<RunFill::Run> runs;
            // Runs are appended, hence a new vector for each triangle. They are in frame
            // coordinates, as the viewport of the filled target expects.
            RunFill::AppendRuns(corners[0], corners[1], corners[2], {w, h}, runs);
            filled.Clear();
            std::set<std::uint32_t> colours;
            for (const RunFill::Run& run : runs) {
                // A run's colour is packed with red in the highest byte and alpha in the lowest:
                // 0x0A141EFF gives 10, 20, 30, 255.
                SDL_SetRenderDrawColor(filled.Renderer(), static_cast<Uint8>(run.color >> 24),
                                       static_cast<Uint8>(run.color >> 16), static_cast<Uint8>(run.color >> 8),
                                       static_cast<Uint8>(run.color));
                SDL_RenderFillRect(filled.Renderer(), &run.pixels);
                colours.insert(run.color);
                pixels += static_cast<std::size_t>(run.pixels.w);
            }
            if (colours.size() > 1) ++shaded;
            // A triangle wholly outside the frame passes with two cleared surfaces, so equality
            // alone proves little; the totals after the loop guard against that.
            ASSERT_EQ(drawn.Pixels(), filled.Pixels())
                << "triangle " << t << ": (" << corners[0].position.x << ", " << corners[0].position.y << ") ("
                << corners[1].position.x << ", " << corners[1].position.y << ") (" << corners[2].position.x << ", "
                << corners[2].position.y << ")";
        }
        // The fixture reached the blended colours and filled a good share of pixels.
        EXPECT_GT(shaded, 500u);
        // An average of more than 100 filled pixels per triangle, counted anew for each frame.
        EXPECT_GT(pixels, 3000u * 100u);
    }
}

TEST(SceneRasterTest, TrianglesLeftOutDrawNothing) {
    const Frame& frame = kFrames[1];
    Target target(frame.width, frame.height, frame.frame);
    ASSERT_TRUE(target.Valid()) << SDL_GetError();
    const Engine::Vector2 picture{static_cast<float>(frame.frame.w), static_cast<float>(frame.frame.h)};
    const Engine::Vector2 one{1.0f, 1.0f};
    target.Clear();
    // The reference for every triangle left out; the drawing colour differs from the cleared one,
    // so a single drawn pixel would show.
    const std::vector<Uint8> empty = target.Pixels();

    // Tiny triangles anywhere near the frame, as far objects give.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> across(-3.0f, picture.x + 3.0f);
    std::uniform_real_distribution<float> down(-3.0f, picture.y + 3.0f);
    std::uniform_real_distribution<float> step(-1.6f, 1.6f);
    int leftOut = 0;
    int kept = 0;
    for (int t = 0; t < 4000; ++t) {
        const SDL_Color color{200, 40, 90, 255};
        const float x = across(random);
        const float y = down(random);
        const SDL_Vertex corners[3] = {Corner(x, y, color), Corner(x + step(random), y + step(random), color),
                                       Corner(x + step(random), y + step(random), color)};
        // Only a "fills nothing" answer is checked. Keeping a triangle that draws nothing costs
        // time but no pixels, so it is just counted.
        if (!SceneRenderer::FillsNoPixel(corners[0], corners[1], corners[2], picture, one)) {
            ++kept;
            continue;
        }
        ++leftOut;
        target.Clear();
        SDL_RenderGeometry(target.Renderer(), nullptr, corners, 3, nullptr, 0);
        ASSERT_EQ(target.Pixels(), empty) << "triangle " << t << " at (" << x << ", " << y << ") was drawn";
    }
    // Both answers came up often: the check above saw many triangles left out.
    EXPECT_GT(leftOut, 1000);
    EXPECT_GT(kept, 400);
}

TEST(SceneRasterTest, WhatIsLeftOut) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const SDL_Color color{10, 20, 30, 255};
    struct Case {
        const char* what;
        SDL_FPoint a, b, c;
        Engine::Vector2 scale;
        bool leftOut;
    };
    // Corners are scaled, then lose their fraction. The first case falls wholly on (0, 0); at
    // twice the scale it becomes (0, 0), (1, 0), (1, 1), which has area. The third becomes (2, 2),
    // (5, 5), (8, 8), a line. Corners that are not a number or exceed the int range, such as
    // 3.0e9, must be kept, as they have no valid whole-pixel position.
    const Case cases[] = {
        {"inside one pixel", {0.2f, 0.3f}, {0.9f, 0.1f}, {0.5f, 0.8f}, {1, 1}, true},
        {"the same, drawn at twice the scale", {0.2f, 0.3f}, {0.9f, 0.1f}, {0.5f, 0.8f}, {2, 2}, false},
        {"snapped onto one line", {2.5f, 2.5f}, {5.9f, 5.2f}, {8.1f, 8.7f}, {1, 1}, true},
        {"just past the left edge", {-6.0f, 3.0f}, {0.0f, 9.0f}, {-2.0f, 20.0f}, {1, 1}, true},
        {"just past the bottom edge", {3.0f, 40.0f}, {20.0f, 45.0f}, {9.0f, 41.0f}, {1, 1}, true},
        {"over the left edge", {-6.0f, 3.0f}, {1.5f, 9.0f}, {-2.0f, 20.0f}, {1, 1}, false},
        {"slivers left of zero snap to it", {-0.9f, 3.0f}, {-0.5f, 9.0f}, {-0.2f, 20.0f}, {1, 1}, true},
        {"an ordinary one", {3.0f, 3.0f}, {30.0f, 5.0f}, {9.0f, 30.0f}, {1, 1}, false},
        {"a corner that is not a number", {nan, 3.0f}, {30.0f, 5.0f}, {9.0f, 30.0f}, {1, 1}, false},
        {"a corner out of reach", {3.0f, 3.0f}, {3.0e9f, 5.0f}, {9.0f, 30.0f}, {1, 1}, false},
    };
    // The picture is 40 by 40 here, so the bottom-edge case, whose smallest y is 40, lies just
    // below the last row, 39.
    for (const Case& c : cases) {
        EXPECT_EQ(
            SceneRenderer::FillsNoPixel({c.a, color, {}}, {c.b, color, {}}, {c.c, color, {}}, {40.0f, 40.0f}, c.scale),
            c.leftOut)
            << c.what;
    }
}

}  // namespace
