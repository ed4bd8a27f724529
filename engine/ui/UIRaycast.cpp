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

struct Walk {
    Vector2 point;
    UIRoles& roles;
    std::vector<Graphic*>& hits;
};

// Walks the tree in drawing order (parent, then children in sibling order) and
// appends every target hit, bottom first. `blocks` is what the canvas groups above
// decided: an enabled group blocks or not, and one that ignores its parents starts
// over from itself. `frame` is the object's own, or none yet: then it is the child's
// frame in `parentFrame`, worked out once its rect transform has been found.
void Collect(const GameObject& object, const UIFrame* frame, const UIFrame& parentFrame, bool blocks, Walk& walk) {
    if (!object.ActiveInHierarchy()) return;
    const std::size_t count = object.ComponentCount();
    const RectTransform* rect = nullptr;
    bool hasGraphic = false;
    for (std::size_t i = 0; i < count; ++i) {
        const UIRoles::Roles roles = walk.roles.Of(object.ComponentAt(i));
        if (!rect) rect = roles.rect;
        hasGraphic = hasGraphic || roles.graphic;
        const CanvasGroup* group = roles.group;
        if (!group || !group->Enabled()) continue;
        blocks = group->IgnoreParentGroups() ? group->BlocksRaycasts() : blocks && group->BlocksRaycasts();
    }
    const UIFrame own = frame ? *frame : ChildFrame(parentFrame, object, rect);
    if (blocks && hasGraphic) {
        bool inside = false;
        bool tested = false;
        for (std::size_t i = 0; i < count; ++i) {
            Graphic* graphic = walk.roles.Of(object.ComponentAt(i)).graphic;
            if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->RaycastTarget()) continue;
            if (!tested) {
                inside = own.CanvasRect().Contains(walk.point);
                tested = true;
            }
            if (inside) walk.hits.push_back(graphic);
        }
    }
    for (const Transform* child : object.GetTransform().Children()) {
        Collect(child->GetGameObject(), nullptr, own, blocks, walk);
    }
}

}  // namespace

std::vector<Graphic*> RaycastAllUI(const std::vector<Canvas*>& canvases, Vector2 screenPoint, UIRoles& roles) {
    std::vector<Graphic*> hits;
    for (const Canvas* canvas : canvases) {
        if (!canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        Walk walk{canvas->ScreenToCanvas(screenPoint), roles, hits};
        const UIFrame frame = CanvasFrame(*canvas);
        Collect(canvas->GetGameObject(), &frame, frame, true, walk);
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
