/*
 * Converts between screen pixels and canvas units by one factor, recomputed on each call from the
 * screen size passed in. ScreenToCanvas undoes CanvasToScreen only when both are given the same
 * size.
 */
#include "engine/ui/CanvasScaling.h"

#include <cmath>

#include "engine/math/MathUtils.h"

namespace Engine {

namespace {

bool HasArea(Vector2 size) {
    return size.x > 0.0f && size.y > 0.0f && std::isfinite(size.x) && std::isfinite(size.y);
}

}  // namespace

float CanvasScaling::ScaleFactor(Vector2 screenSize) const {
    if (!HasArea(screenSize) || !HasArea(referenceResolution)) return 1.0f;
    const float match = std::isnan(matchWidthOrHeight) ? 0.0f : Clamp01(matchWidthOrHeight);
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // Interpolating exponents gives a geometric blend: twice the reference width at the reference
    // height, match 0.5, gives 2^0.5, about 1.41.
    return std::exp2(LerpUnclamped(logWidth, logHeight, match));
}

Vector2 CanvasScaling::CanvasSize(Vector2 screenSize) const {
    return screenSize / ScaleFactor(screenSize);
}

Vector2 CanvasScaling::ScreenToCanvas(Vector2 screenPoint, Vector2 screenSize) const {
    return screenPoint / ScaleFactor(screenSize);
}

Vector2 CanvasScaling::CanvasToScreen(Vector2 canvasPoint, Vector2 screenSize) const {
    return canvasPoint * ScaleFactor(screenSize);
}

}  // namespace Engine
