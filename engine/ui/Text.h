#pragma once
// A UI text: the string and how it is laid out in the element's rectangle. The desktop
// renderer shapes it with a real font; here it is layout data only. Texts do not take
// presses unless asked (m_raycastTarget), so a label over a touch surface or a button
// never swallows the press.

#include <string>

#include "engine/math/MathTypes.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    Text();

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }
    TextAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TextAlignment alignment) { m_alignment = alignment; }
    bool Wrap() const { return m_wrap; }
    void SetWrap(bool wrap) { m_wrap = wrap; }
    const std::string& Font() const { return m_font; }
    void SetFont(std::string resourcePath) { m_font = std::move(resourcePath); }
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing) { m_lineSpacing = spacing; }

    // The point of the rectangle the text block aligns to, as fractions (0,0 lower-left).
    static Vector2 AlignmentPoint(TextAlignment alignment);

private:
    friend void RegisterUITypes();

    std::string m_text;
    std::string m_font;  // resource path, empty: the default font
    int m_fontSize = 48;
    TextAlignment m_alignment = TextAlignment::UpperLeft;
    bool m_wrap = true;  // break lines at the rectangle's width; false: overflow sideways
    float m_lineSpacing = 1.0f;
};

}  // namespace Engine
