/*
 * Resolves anchors, pivot and size into a rectangle, and translates to and from corner offsets.
 * Offsets are never stored, so setting one rewrites both sizeDelta and anchoredPosition.
 */
#include "engine/ui/RectLayout.h"

namespace Engine {

RectLayout RectLayout::Stretch() {
    RectLayout layout;
    layout.anchorMin = {0.0f, 0.0f};
    layout.anchorMax = {1.0f, 1.0f};
    layout.sizeDelta = {0.0f, 0.0f};
    return layout;
}

Rect RectLayout::Resolve(const Rect& parent) const {
    const Vector2 anchorLow = parent.PointAt(anchorMin);
    const Vector2 anchorHigh = parent.PointAt(anchorMax);
    const Vector2 size = (anchorHigh - anchorLow) + sizeDelta;
    const Vector2 reference = anchorLow + (anchorHigh - anchorLow) * pivot;
    const Vector2 pivotPoint = reference + anchoredPosition;
    // With a parent 1000 wide at x 0, both anchors and the pivot at 0.5 and sizeDelta 400, the
    // reference is 500 and min.x is 300.
    const Vector2 min = pivotPoint - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

Vector2 RectLayout::OffsetMin() const {
    return anchoredPosition - sizeDelta * pivot;
}

Vector2 RectLayout::OffsetMax() const {
    return anchoredPosition + sizeDelta * (Vector2{1.0f, 1.0f} - pivot);
}

void RectLayout::SetOffsetMin(Vector2 offset) {
    // Must be read before sizeDelta changes, because OffsetMax is derived from it.
    const Vector2 keptMax = OffsetMax();
    sizeDelta = keptMax - offset;
    anchoredPosition = offset + sizeDelta * pivot;
}

void RectLayout::SetOffsetMax(Vector2 offset) {
    const Vector2 keptMin = OffsetMin();
    sizeDelta = offset - keptMin;
    anchoredPosition = keptMin + sizeDelta * pivot;
}

}  // namespace Engine
