/*
 * Finds canvas roots, converts between screen, canvas and world measures, and enters the canvas in
 * its world's UISystem while it is enabled. Sizes rest on ScaleFactor(), which is 1 in world
 * space.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Engine {

bool Canvas::IsRootCanvas() const {
    // Starts at the parent, so the canvas does not find itself.
    for (const Transform* node = GetTransform().Parent(); node; node = node->Parent()) {
        if (node->GetGameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const Transform* node = &object.GetTransform(); node; node = node->Parent()) {
        // No early exit: each canvas further up replaces the last, leaving the topmost.
        if (Canvas* canvas = node->GetGameObject().GetComponent<Canvas>()) root = canvas;
    }
    return root;
}

Vector2 Canvas::ScreenSize() const {
    return UISystem::Of(GetWorld()).ScreenSize();
}

namespace {

constexpr Vector2 kDefaultWorldCanvasSize{100.0f, 100.0f};

}  // namespace

float Canvas::ScaleFactor() const {
    if (IsWorldSpace()) return 1.0f;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    return scaler ? scaler->Scaling().ScaleFactor(ScreenSize()) : 1.0f;
}

Vector2 Canvas::CanvasSize() const {
    if (IsWorldSpace()) {
        const RectTransform* rect = GetComponent<RectTransform>();
        // A negative size delta still gives a positive size.
        return rect ? glm::abs(rect->SizeDelta()) : kDefaultWorldCanvasSize;
    }
    // A 1080 x 1920 screen at factor 2 makes a 540 x 960 canvas.
    return ScreenSize() / ScaleFactor();
}

Vector3 Canvas::CanvasToWorld(Vector2 canvasPoint) const {
    // The canvas centre maps to the object's origin: on a 100 x 100 canvas, (50, 50) becomes (0,
    // 0).
    const Vector2 centred = canvasPoint - CanvasSize() * 0.5f;
    return GetTransform().TransformPoint(Vector3(centred, 0.0f));
}

Rect Canvas::SafeArea() const {
    if (IsWorldSpace()) return CanvasRect();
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
