/*
 * Turns the screen's safe area into canvas-unit insets and applies them to a layout.
 */
#include "engine/ui/SafeArea.h"

#include <cmath>

namespace Engine {

std::optional<SafeAreaInsets> ComputeSafeAreaInsets(const Rect& safeArea, float screenHeight, float canvasHeight) {
    const float lower = safeArea.y;
    const float upper = safeArea.y + safeArea.height;
    if (screenHeight == 0.0f || std::isnan(screenHeight) || std::isnan(lower) || std::isnan(upper) ||
        std::isnan(canvasHeight)) {
        return std::nullopt;
    }
    // With screen height 2000, canvas height 1000 and a safe area from 100 to 1900, bottom is 50
    // and top is -50.
    return SafeAreaInsets{lower / screenHeight * canvasHeight, upper / screenHeight * canvasHeight - canvasHeight};
}

void FitToSafeArea(RectLayout& layout, const SafeAreaInsets& insets, bool useTop, bool useBottom) {
    layout.anchorMin = {0.0f, 0.0f};
    layout.anchorMax = {1.0f, 1.0f};
    // Passing the current x back keeps the horizontal offset unchanged.
    if (useBottom) layout.SetOffsetMin({layout.OffsetMin().x, insets.bottom});
    if (useTop) layout.SetOffsetMax({layout.OffsetMax().x, insets.top});
}

}  // namespace Engine
