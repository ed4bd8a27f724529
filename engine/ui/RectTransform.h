#pragma once
// The rectangle of a UI element, as a component beside the object's Transform. Its
// layout (anchors, pivot, size delta, anchored position; see RectLayout.h) places it
// inside its parent's rectangle; the root canvas's rectangle is the whole canvas.
//
// The Transform still counts: its local position offsets the laid-out pivot (so code
// and clips can slide an element from where the layout puts it, at any screen size),
// and its local scale scales the element about its pivot, children included. Rotation
// is not part of UI layout. An object without a RectTransform between UI elements
// takes its parent's rectangle, moved and scaled by its own Transform.

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectLayout.h"

namespace Engine {

class Canvas;
class GameObject;

// Where a UI node sits on its canvas: the canvas-space point of its pivot, how many
// canvas units one of its local units spans, and its rectangle around its pivot in
// local units.
struct UIFrame {
    Vector2 origin{0.0f, 0.0f};
    Vector2 scale{1.0f, 1.0f};
    Rect localRect;

    // Its rectangle in canvas space.
    Rect CanvasRect() const;
    Vector2 ToCanvas(Vector2 localPoint) const { return origin + scale * localPoint; }
};

class RectTransform : public Component {
public:
    RectLayout Layout() const;
    void SetLayout(const RectLayout& layout);

    Vector2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 anchor) { m_anchorMin = anchor; }
    Vector2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 anchor) { m_anchorMax = anchor; }
    Vector2 Pivot() const { return m_pivot; }
    void SetPivot(Vector2 pivot) { m_pivot = pivot; }
    Vector2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 size) { m_sizeDelta = size; }
    Vector2 AnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vector2 position) { m_anchoredPosition = position; }
    Vector2 OffsetMin() const { return Layout().OffsetMin(); }
    Vector2 OffsetMax() const { return Layout().OffsetMax(); }
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    // The element's rectangle around its pivot, in its own (unscaled) units.
    Rect LocalRect() const { return Frame().localRect; }
    // Its size in its own units (the local rectangle's size).
    Vector2 Size() const { return LocalRect().Size(); }
    // Where it is drawn on its canvas, in canvas units.
    Rect CanvasRect() const { return Frame().CanvasRect(); }
    UIFrame Frame() const;

    // The root canvas above (or on) this element, or null.
    Canvas* RootCanvas() const;

private:
    friend void RegisterUITypes();

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    Vector2 m_anchoredPosition{0.0f, 0.0f};
};

// The frame of a root canvas: the whole canvas, its pivot at the canvas's pivot.
UIFrame CanvasFrame(const Canvas& canvas);
// The frame of `child` inside its parent's frame.
UIFrame ChildFrame(const UIFrame& parent, const GameObject& child);
// The same with the child's first RectTransform (or null) already found.
UIFrame ChildFrame(const UIFrame& parent, const GameObject& child, const RectTransform* rect);
// The frame of any object in a UI tree (the chain up to its root canvas); an object
// under no canvas is framed as if its root were a canvas of no size.
UIFrame FrameOf(const GameObject& object);

}  // namespace Engine
