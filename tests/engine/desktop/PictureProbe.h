#pragma once
// Reading a saved picture back for drawing tests: the PNG as RGBA pixels, and colour
// statistics of rectangles in it. Rectangles are in picture pixels, origin top-left.

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "engine/math/MathTypes.h"
#include "engine/ui/Rect.h"

namespace TestSupport {

class Picture {
public:
    // Empty (Valid() false) when the file cannot be read.
    explicit Picture(const std::filesystem::path& png);
    bool Valid() const { return m_surface != nullptr; }
    int Width() const;
    int Height() const;

    Engine::Color At(int x, int y) const;
    // The mean colour of the box of `radius` pixels around (x, y).
    Engine::Color MeanAround(int x, int y, int radius) const;
    // The share (0..1) of pixels in the rectangle farther than `tolerance` (largest
    // channel difference) from `color`.
    float ShareDifferentFrom(const SDL_Rect& rect, const Engine::Color& color, float tolerance) const;

private:
    struct Free {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    std::unique_ptr<SDL_Surface, Free> m_surface;
};

// The largest difference between two colours' red, green and blue.
float ColorDistance(const Engine::Color& a, const Engine::Color& b);
// A screen-pixel point (origin bottom-left, as input and cameras use) in picture rows.
SDL_Point PicturePoint(Engine::Vector2 screenPoint, int pictureHeight);
// A canvas rectangle of a canvas scaled by `scaleFactor`, in picture pixels.
SDL_Rect PictureRect(const Engine::Rect& canvasRect, float scaleFactor, int pictureHeight);

}  // namespace TestSupport
