#include "engine/ui/Canvas.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"

namespace Engine {

bool Canvas::IsRootCanvas() const {
    for (const Transform* node = GetTransform().Parent(); node; node = node->Parent()) {
        if (node->GetGameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const Transform* node = &object.GetTransform(); node; node = node->Parent()) {
        if (Canvas* canvas = node->GetGameObject().GetComponent<Canvas>()) root = canvas;
    }
    return root;
}

Vector2 Canvas::ScreenSize() const {
    return UISystem::Of(GetWorld()).ScreenSize();
}

float Canvas::ScaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    return scaler ? scaler->Scaling().ScaleFactor(ScreenSize()) : 1.0f;
}

Vector2 Canvas::CanvasSize() const {
    return ScreenSize() / ScaleFactor();
}

Rect Canvas::SafeArea() const {
    const Rect safe = UISystem::Of(GetWorld()).SafeArea();
    const float factor = ScaleFactor();
    return {safe.x / factor, safe.y / factor, safe.width / factor, safe.height / factor};
}

void Canvas::OnEnable() {
    UISystem::Of(GetWorld()).AddCanvas(*this);
}

void Canvas::OnDisable() {
    UISystem::Of(GetWorld()).RemoveCanvas(*this);
}

}  // namespace Engine
