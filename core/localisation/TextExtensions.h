#pragma once
// Small helpers on UI texts.

namespace Engine {
class Text;
}

namespace ZBLocalisation::TextExtensions {

// Sets the text colour's alpha, kept within [0, 1] (NaN reads as 0), and keeps its
// red, green and blue.
void SetTextAlpha(Engine::Text& text, float alpha);

}  // namespace ZBLocalisation::TextExtensions
