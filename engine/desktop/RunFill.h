#pragma once
// Fills opaque triangles the way SDL's software rasteriser would, as runs of one colour
// along rows, so they go out as solid rectangles instead of the rasteriser's per-pixel
// colour blend. The same pixels and the same colours: corners truncated to whole pixels,
// the top-left rule, each channel the corners' weighted sum over the area, truncated.
//
// Everything that works out pixels and colours lives here, apart from the renderer
// that decides which triangles come here: the drawing benchmark counts this namespace
// as the fill.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/math/MathTypes.h"

namespace Engine::Desktop::RunFill {

// A stretch of one row filled with one colour.
struct Run {
    std::uint32_t color;  // r, g, b, a from the high byte down
    SDL_Rect pixels;
};

// Corners must lie within this many pixels of the origin.
inline constexpr float kLargestSpanCorner = 4096.0f;

// Appends the pixels the rasteriser fills for this opaque triangle at render scale 1,
// within a `picture`-sized target, as runs of one colour.
void AppendRuns(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, Vector2 picture, std::vector<Run>& runs);

// `runs` replaced by the triangle's runs, ordered by colour (the runs of one triangle
// never overlap, so they may go out one colour at a time).
void FillTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, Vector2 picture,
                  std::vector<Run>& runs);

}  // namespace Engine::Desktop::RunFill
