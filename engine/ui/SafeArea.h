#pragma once
// Fitting a full-canvas rectangle inside the screen's safe area (the part free of
// notches and system bars), top and bottom. The insets are canvas units measured
// from the canvas edges:
//
//   bottom = safeArea.yMin / screenHeight * canvasHeight          (lower offset, >= 0)
//   top    = safeArea.yMax / screenHeight * canvasHeight - canvasHeight (upper offset, <= 0)

#include <optional>

#include "engine/ui/Rect.h"
#include "engine/ui/RectLayout.h"

namespace Engine {

struct SafeAreaInsets {
    float bottom = 0.0f;  // the lower offset
    float top = 0.0f;     // the upper offset
};

// None when the screen has no height or an edge of the safe area is not a number.
std::optional<SafeAreaInsets> ComputeSafeAreaInsets(const Rect& safeArea, float screenHeight, float canvasHeight);

// Anchors `layout` to its parent's corners and applies the chosen insets as the
// lower and upper offsets; everything else is left as it was.
void FitToSafeArea(RectLayout& layout, const SafeAreaInsets& insets, bool useTop, bool useBottom);

}  // namespace Engine
