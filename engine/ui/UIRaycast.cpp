#include "engine/ui/UIRaycast.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRoles.h"

namespace Engine {

namespace {

// Walks the tree in drawing order (parent, then children in sibling order) and
// appends every target hit, bottom first. `blocks` is what the canvas groups above
// decided: an enabled group blocks or not, and one that ignores its parents starts
// over from itself.
void Collect(const GameObject& object, const UIFrame& frame, bool blocks, Vector2 point, UIRoles& roles,
             std::vector<Graphic*>& hits) {
    if (!object.ActiveInHierarchy()) return;
    const std::size_t count = object.ComponentCount();
    for (std::size_t i = 0; i < count; ++i) {
        const CanvasGroup* group = roles.AsGroup(object.ComponentAt(i));
        if (!group || !group->Enabled()) continue;
        blocks = group->IgnoreParentGroups() ? group->BlocksRaycasts() : blocks && group->BlocksRaycasts();
    }
    if (blocks) {
        bool inside = false;
        bool tested = false;
        for (std::size_t i = 0; i < count; ++i) {
            Graphic* graphic = roles.AsGraphic(object.ComponentAt(i));
            if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->RaycastTarget()) continue;
            if (!tested) {
                inside = frame.CanvasRect().Contains(point);
                tested = true;
            }
            if (inside) hits.push_back(graphic);
        }
    }
    for (const Transform* child : object.GetTransform().Children()) {
        const GameObject& childObject = child->GetGameObject();
        const RectTransform* rect = nullptr;
        for (std::size_t i = 0, n = childObject.ComponentCount(); i < n && !rect; ++i) {
            rect = roles.AsRect(childObject.ComponentAt(i));
        }
        Collect(childObject, ChildFrame(frame, childObject, rect), blocks, point, roles, hits);
    }
}

}  // namespace

std::vector<Graphic*> RaycastAllUI(const std::vector<Canvas*>& canvases, Vector2 screenPoint, UIRoles& roles) {
    std::vector<Graphic*> hits;
    for (const Canvas* canvas : canvases) {
        if (!canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        Collect(canvas->GetGameObject(), CanvasFrame(*canvas), true, canvas->ScreenToCanvas(screenPoint), roles, hits);
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

std::vector<Graphic*> RaycastAllUI(const std::vector<Canvas*>& canvases, Vector2 screenPoint) {
    UIRoles roles;
    return RaycastAllUI(canvases, screenPoint, roles);
}

Graphic* RaycastUI(const std::vector<Canvas*>& canvases, Vector2 screenPoint, UIRoles& roles) {
    const std::vector<Graphic*> hits = RaycastAllUI(canvases, screenPoint, roles);
    return hits.empty() ? nullptr : hits.front();
}

Graphic* RaycastUI(const std::vector<Canvas*>& canvases, Vector2 screenPoint) {
    UIRoles roles;
    return RaycastUI(canvases, screenPoint, roles);
}

}  // namespace Engine
