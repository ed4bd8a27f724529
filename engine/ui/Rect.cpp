/*
 * Tests a point against a rectangle's edges.
 */
#include "engine/ui/Rect.h"

namespace Engine {

bool Rect::Contains(Vector2 point) const {
    // With x 10 and width 5, 10 is inside, 15 outside.
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

}  // namespace Engine
