#pragma once
// Where a UI element sits inside its parent's rectangle. The anchors are fractions of
// the parent's rectangle (0,0 its lower-left, 1,1 its upper-right); equal anchors pin
// the element to one point, spread anchors stretch it with the parent. The pivot is
// the element's own reference point (fractions of its rectangle). The size delta is
// the size added to the anchors' span, and the anchored position is the pivot's
// offset from the anchor reference point (the anchors' point at the pivot fraction).
//
//   anchorMin = anchorMax = (0.5, 0), pivot (0.5, 0), sizeDelta (400, 120),
//   anchoredPosition (0, 60): a 400 x 120 button centred 60 units above the bottom.
//   anchorMin (0, 0), anchorMax (1, 1), sizeDelta (0, 0): fills the parent.

#include "engine/math/MathTypes.h"
#include "engine/ui/Rect.h"

namespace Engine {

struct RectLayout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 anchoredPosition{0.0f, 0.0f};

    // A layout that fills its parent exactly.
    static RectLayout Stretch();

    // The element's rectangle in the space of `parent`.
    Rect Resolve(const Rect& parent) const;

    // Offsets of the lower-left and upper-right corners from the anchors' corners.
    // Setting one keeps the other corner where it is.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    bool operator==(const RectLayout&) const = default;
};

}  // namespace Engine
