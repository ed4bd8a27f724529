#include "engine/ui/Text.h"

namespace Engine {

Text::Text() {
    m_raycastTarget = false;
    m_color = Color{0.196f, 0.196f, 0.196f, 1.0f};
}

Vector2 Text::AlignmentPoint(TextAlignment alignment) {
    // Three rows (upper, middle, lower) of three columns (left, centre, right).
    const int index = static_cast<int>(alignment);
    const int column = index % 3;
    const int row = index / 3;
    return {static_cast<float>(column) * 0.5f, 1.0f - static_cast<float>(row) * 0.5f};
}

}  // namespace Engine
