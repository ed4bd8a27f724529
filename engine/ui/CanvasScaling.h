#pragma once
// How a canvas authored at a reference resolution fits the real screen. The scale
// factor blends, in log space, between fitting the width (match 0) and fitting the
// height (match 1), so a 1080 x 1920 layout keeps its proportions on any phone:
//
//   factor = 2 ^ lerp(log2(screen.x / ref.x), log2(screen.y / ref.y), match)
//
// The canvas then measures screen / factor units, and a screen pixel maps to canvas
// units by dividing by the factor. Both spaces have their origin at the lower left.

#include "engine/math/MathTypes.h"

namespace Engine {

struct CanvasScaling {
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;  // limited to [0, 1]

    // Screen pixels per canvas unit; 1 when the screen or the reference resolution
    // has no area (nothing sensible to scale by).
    float ScaleFactor(Vector2 screenSize) const;
    Vector2 CanvasSize(Vector2 screenSize) const;
    Vector2 ScreenToCanvas(Vector2 screenPoint, Vector2 screenSize) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint, Vector2 screenSize) const;
};

}  // namespace Engine
