#include "engine/ui/Text.h"

namespace Engine {

Text::Text() {
    m_raycastTarget = false;
    m_color = Color{0.196f, 0.196f, 0.196f, 1.0f};
}

Vector2 Text::AlignmentPoint(TextAlignment alignment) {
    const int index = static_cast<int>(alignment);
    const float x = static_cast<float>(index % 3) * 0.5f;
    const float y = 1.0f - static_cast<float>(index / 3) * 0.5f;
    return {x, y};
}

}  // namespace Engine
