/*
 * Limits an alpha to 0..1 and replaces only that channel of a text's colour; NaN becomes 0, as
 * clamping would not catch it.
 */
#include "core/localisation/TextExtensions.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Text.h"

namespace ZBLocalisation::TextExtensions {

void SetTextAlpha(Engine::Text& text, float alpha) {
    Engine::Color color = text.GetColor();
    color.a = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
    text.SetColor(color);
}

}  // namespace ZBLocalisation::TextExtensions
