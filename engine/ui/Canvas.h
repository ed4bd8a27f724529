#pragma once
// The root of a UI tree. An overlay canvas (the default) is drawn over the 3D view
// and covers the whole screen: its rectangle is the screen size divided by the scale
// factor of a CanvasScaler on the same object (1 without one), so layouts authored at
// a reference resolution fit any screen. Root canvases are drawn, and take presses, in
// ascending sorting order (creation order among equals); a Canvas below another canvas
// is only a node of its parent's tree.
//
// A world-space canvas is a sign in the 3D scene (the answer on a gate): its rectangle
// is its RectTransform's size in canvas units, centred on its object and mapped into
// the world by the object's transform (a scale of 0.01 makes 100 units one metre). It
// is drawn over the scene, under the overlay canvases, and takes no presses.
//
// Content: {"type": "Canvas", "m_sortingOrder": 0, "m_renderMode": "WorldSpace"}

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

class GameObject;

enum class RenderMode {
    ScreenSpaceOverlay,
    WorldSpace,
};

class Canvas : public Component {
public:
    RenderMode GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode) { m_renderMode = mode; }
    bool IsWorldSpace() const { return m_renderMode == RenderMode::WorldSpace; }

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
    // The screen's safe area in canvas units (the whole canvas in world space).
    Rect SafeArea() const;
    // World space: where a point of the canvas rectangle lies in the world.
    Vector3 CanvasToWorld(Vector2 canvasPoint) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterUITypes();

    int m_sortingOrder = 0;
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
};

}  // namespace Engine
