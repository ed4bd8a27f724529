#pragma once
// The base of UI elements that draw something (Image, Text): a colour and whether the
// element takes presses (a raycast target). Presses go to the topmost raycast target
// under the finger (see UIRaycast.h).

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Graphic : public Component {
public:
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool takesPresses) { m_raycastTarget = takesPresses; }

    // Where it is drawn on its canvas.
    Rect CanvasRect() const;
    // Its colour's alpha times the alpha of the canvas groups above it.
    float EffectiveAlpha() const;

protected:
    friend void RegisterUITypes();

    Color m_color = Colors::White;
    bool m_raycastTarget = true;
};

}  // namespace Engine
