#pragma once
// The root of a UI tree, drawn over the 3D view and covering the whole screen. Its
// rectangle is the canvas: the screen size divided by the scale factor of a
// CanvasScaler on the same object (1 without one), so layouts authored at a reference
// resolution fit any screen. Root canvases are drawn, and take presses, in ascending
// sorting order (creation order among equals); a Canvas below another canvas is only a
// node of its parent's tree.

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

class GameObject;

class Canvas : public Component {
public:
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // No canvas above it.
    bool IsRootCanvas() const;
    // The root canvas of the tree `object` is in (itself when it is one), or null.
    static Canvas* RootOf(const GameObject& object);

    // The screen in pixels (see UISystem).
    Vector2 ScreenSize() const;
    float ScaleFactor() const;
    Vector2 CanvasSize() const;
    Rect CanvasRect() const { return {0.0f, 0.0f, CanvasSize().x, CanvasSize().y}; }
    Vector2 ScreenToCanvas(Vector2 screenPoint) const { return screenPoint / ScaleFactor(); }
    Vector2 CanvasToScreen(Vector2 canvasPoint) const { return canvasPoint * ScaleFactor(); }
    // The screen's safe area in canvas units.
    Rect SafeArea() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterUITypes();

    int m_sortingOrder = 0;
};

}  // namespace Engine
