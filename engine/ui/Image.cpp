/*
 * Limits the fill amount and trims the drawn rectangle to it along one axis.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/math/MathUtils.h"

namespace Engine {

void Image::SetFillAmount(float amount) {
    m_fillAmount = std::isnan(amount) ? 0.0f : Clamp01(amount);
}

Rect Image::DrawnRect() const {
    Rect rect = CanvasRect();
    if (m_type != ImageType::Filled) return rect;
    const float fill = std::isnan(m_fillAmount) ? 0.0f : Clamp01(m_fillAmount);
    if (m_fillMethod == FillMethod::Horizontal) {
        const float width = rect.width * fill;
        // Shifting the corner keeps the far edge fixed: width 200 at fill 0.25 moves x by 150 and
        // leaves width 50.
        if (m_fillOrigin == FillOrigin::End) rect.x += rect.width - width;
        rect.width = width;
    } else {
        const float height = rect.height * fill;
        if (m_fillOrigin == FillOrigin::End) rect.y += rect.height - height;
        rect.height = height;
    }
    return rect;
}

}  // namespace Engine
