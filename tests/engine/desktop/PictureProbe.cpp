/*
 * Loads a PNG into one fixed pixel layout, measures colours in it and converts screen and canvas
 * coordinates to picture pixels. MeanAround and ShareDifferentFrom both read through At, which
 * needs a valid picture.
 */
#include "tests/engine/desktop/PictureProbe.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace TestSupport {

Picture::Picture(const std::filesystem::path& png) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return;
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, so At can index channels
    // directly.
    m_surface.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(loaded);
}

int Picture::Width() const {
    return m_surface ? m_surface->w : 0;
}

int Picture::Height() const {
    return m_surface ? m_surface->h : 0;
}

Engine::Color Picture::At(int x, int y) const {
    // A point outside reads the nearest edge pixel, so MeanAround near a border counts edge pixels
    // repeatedly.
    x = std::clamp(x, 0, Width() - 1);
    y = std::clamp(y, 0, Height() - 1);
    // Rows are `pitch` bytes apart, which may exceed four times the width.
    const auto* row = static_cast<const Uint8*>(m_surface->pixels) + static_cast<std::ptrdiff_t>(y) * m_surface->pitch;
    const Uint8* pixel = row + static_cast<std::ptrdiff_t>(x) * 4;
    const auto channel = [&](int i) { return static_cast<float>(pixel[i]) / 255.0f; };
    return {channel(0), channel(1), channel(2), channel(3)};
}

Engine::Color Picture::MeanAround(int x, int y, int radius) const {
    Engine::Color sum{0.0f};
    int count = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            sum += At(x + dx, y + dy);
            ++count;
        }
    }
    return sum / static_cast<float>(count);
}

float Picture::ShareDifferentFrom(const SDL_Rect& rect, const Engine::Color& color, float tolerance) const {
    int different = 0;
    int count = 0;
    // Clipped to the picture: parts outside are not counted at all, and nothing left gives 0.
    for (int y = std::max(0, rect.y); y < std::min(Height(), rect.y + rect.h); ++y) {
        for (int x = std::max(0, rect.x); x < std::min(Width(), rect.x + rect.w); ++x) {
            ++count;
            if (ColorDistance(At(x, y), color) > tolerance) ++different;
        }
    }
    return count == 0 ? 0.0f : static_cast<float>(different) / static_cast<float>(count);
}

float ColorDistance(const Engine::Color& a, const Engine::Color& b) {
    // Alpha is ignored.
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

SDL_Point PicturePoint(Engine::Vector2 screenPoint, int pictureHeight) {
    return {static_cast<int>(std::lround(screenPoint.x)),
            static_cast<int>(std::lround(static_cast<float>(pictureHeight) - screenPoint.y))};
}

SDL_Rect PictureRect(const Engine::Rect& canvasRect, float scaleFactor, int pictureHeight) {
    const float x = canvasRect.x * scaleFactor;
    // The top edge is flipped: y 100, height 50 and scale 2 in a 1000-pixel picture give row 700.
    const float top = static_cast<float>(pictureHeight) - (canvasRect.y + canvasRect.height) * scaleFactor;
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(top)),
            static_cast<int>(std::lround(canvasRect.width * scaleFactor)),
            static_cast<int>(std::lround(canvasRect.height * scaleFactor))};
}

}  // namespace TestSupport
