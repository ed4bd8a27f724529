#pragma once
// An axis-aligned rectangle by its lower-left corner and size. UI rectangles live in
// canvas space: origin at the canvas's lower-left corner, +y up, canvas units.

#include "engine/math/MathTypes.h"

namespace Engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The point at `normalized` (0,0 lower-left, 1,1 upper-right).
    Vector2 PointAt(Vector2 normalized) const { return {x + width * normalized.x, y + height * normalized.y}; }

    // Half-open on both axes, so neighbouring rectangles never share a point; an
    // empty or inverted rectangle contains nothing, and NaN is never inside.
    bool Contains(Vector2 point) const;

    bool operator==(const Rect&) const = default;
};

}  // namespace Engine
