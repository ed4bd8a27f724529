/*
 * Places UI elements on their canvas by composing frames from the root down. FrameOf climbs the
 * parents to a root canvas, takes its CanvasFrame, then applies ChildFrame once per object on the
 * way back. Nothing is cached, so each query repeats that walk and sees the current layout and
 * transforms. Offset setters go through a RectLayout copy, which is written back whole.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace Engine {

Rect UIFrame::CanvasRect() const {
    const Vector2 a = ToCanvas(localRect.Min());
    const Vector2 b = ToCanvas(localRect.Max());
    // A negative scale swaps the corners, so they are sorted again to keep width and height from
    // going negative.
    return Rect::MinMax(glm::min(a, b), glm::max(a, b));
}

RectLayout RectTransform::Layout() const {
    RectLayout layout;
    layout.anchorMin = m_anchorMin;
    layout.anchorMax = m_anchorMax;
    layout.pivot = m_pivot;
    layout.sizeDelta = m_sizeDelta;
    layout.anchoredPosition = m_anchoredPosition;
    return layout;
}

void RectTransform::SetLayout(const RectLayout& layout) {
    m_anchorMin = layout.anchorMin;
    m_anchorMax = layout.anchorMax;
    m_pivot = layout.pivot;
    m_sizeDelta = layout.sizeDelta;
    m_anchoredPosition = layout.anchoredPosition;
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    RectLayout layout = Layout();
    layout.SetOffsetMin(offset);
    SetLayout(layout);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    RectLayout layout = Layout();
    layout.SetOffsetMax(offset);
    SetLayout(layout);
}

UIFrame RectTransform::Frame() const {
    return FrameOf(GetGameObject());
}

Canvas* RectTransform::RootCanvas() const {
    return Canvas::RootOf(GetGameObject());
}

UIFrame CanvasFrame(const Canvas& canvas) {
    const Vector2 size = canvas.CanvasSize();
    const RectTransform* rect = canvas.GetComponent<RectTransform>();
    const Vector2 pivot = rect ? rect->Pivot() : Vector2{0.5f, 0.5f};
    UIFrame frame;
    frame.origin = size * pivot;
    // The rectangle is stored relative to the pivot: a 1000 x 2000 canvas with pivot (0.5, 0.5)
    // has origin (500, 1000) and a local corner at (-500, -1000).
    frame.localRect = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    return frame;
}

UIFrame ChildFrame(const UIFrame& parent, const GameObject& child) {
    return ChildFrame(parent, child, child.GetComponent<RectTransform>());
}

UIFrame ChildFrame(const UIFrame& parent, const GameObject& child, const RectTransform* rect) {
    const Transform& transform = child.GetTransform();
    const Vector2 offset{transform.LocalPosition().x, transform.LocalPosition().y};
    const Vector2 scale{transform.LocalScale().x, transform.LocalScale().y};
    UIFrame frame;
    if (rect) {
        const RectLayout layout = rect->Layout();
        const Rect placed = layout.Resolve(parent.localRect);
        // The transform's offset is added in the parent's local units, before ToCanvas, so the
        // parent's scale applies to it as well.
        const Vector2 pivotPoint = placed.PointAt(layout.pivot) + offset;
        frame.origin = parent.ToCanvas(pivotPoint);
        frame.localRect = {-placed.width * layout.pivot.x, -placed.height * layout.pivot.y, placed.width,
                           placed.height};
    } else {
        frame.origin = parent.ToCanvas(offset);
        frame.localRect = parent.localRect;
    }
    // Set after the origin, which used only the parent's scale; the element's own scale therefore
    // leaves its pivot in place and affects its rectangle and children.
    frame.scale = parent.scale * scale;
    return frame;
}

UIFrame FrameOf(const GameObject& object) {
    // The chain from the root canvas (or the top object) down to `object`.
    std::vector<const GameObject*> chain;
    const Canvas* root = nullptr;
    for (const Transform* node = &object.GetTransform(); node; node = node->Parent()) {
        const GameObject& current = node->GetGameObject();
        // The break comes before the push, so the canvas object is framed by CanvasFrame alone and
        // its own transform is not applied. A canvas that is not a root is treated like any other
        // object in the chain.
        if (const Canvas* canvas = current.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
            root = canvas;
            break;
        }
        chain.push_back(&current);
    }
    UIFrame frame = root ? CanvasFrame(*root) : UIFrame{};
    // The chain was gathered from the object upwards, so it is read backwards to have each
    // parent's frame ready for its child.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = ChildFrame(frame, **it);
    return frame;
}

}  // namespace Engine
