/*
 * Turns each frame's finger states into pointer events for UI components and keeps the world's
 * list of canvases. EarlyUpdate walks the fingers; a press raycasts, looks up the up, drag and
 * click handlers from the hit object upwards and keeps them in that finger's Press. Later drags
 * and the release go to those kept handlers, wherever the finger is by then. Handlers are game
 * code that may disable or destroy things, so Live checks a kept reference right before use. A
 * click also needs a second raycast at the release point.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRaycast.h"
#include "engine/world/World.h"

namespace Engine {

namespace {

// The first live, enabled component implementing Handler on `object` or above it.
template <typename Handler>
Component* FindHandler(GameObject* object) {
    for (Transform* node = object ? &object->GetTransform() : nullptr; node; node = node->Parent()) {
        GameObject& current = node->GetGameObject();
        for (std::size_t i = 0; i < current.ComponentCount(); ++i) {
            Component& component = current.ComponentAt(i);
            if (component.IsActiveAndEnabled() && dynamic_cast<Handler*>(&component)) return &component;
        }
    }
    return nullptr;
}

// The object of the first live, enabled button on `object` or above it.
GameObject* SelectableAt(GameObject* object) {
    // The search stops at the nearest click handler of any kind. If that one is not a Button the
    // result is null, even with a button further up.
    Component* button = FindHandler<IPointerClickHandler>(object);
    return button && dynamic_cast<Button*>(button) ? &button->GetGameObject() : nullptr;
}

// The handler behind a kept reference, while it is alive and enabled.
template <typename Handler>
Handler* Live(const Ref<Component>& reference) {
    Component* component = reference.Get();
    if (!component || !component->IsActiveAndEnabled() || component->IsDestroyRequested()) return nullptr;
    return dynamic_cast<Handler*>(component);
}

}  // namespace

UISystem& UISystem::Of(World& world) {
    if (UISystem* system = world.GetSystem<UISystem>()) return *system;
    InputSystem::Of(world);  // first, so presses are read from this frame's input
    return world.AddSystem(std::make_unique<UISystem>(world));
}

Vector2 UISystem::ScreenSize() const {
    return InputSystem::Of(m_world).ScreenSize();
}

Rect UISystem::SafeArea() const {
    if (m_safeArea) return *m_safeArea;
    const Vector2 screen = ScreenSize();
    return {0.0f, 0.0f, screen.x, screen.y};
}

std::vector<Canvas*> UISystem::Canvases() const {
    std::vector<Canvas*> canvases;
    for (const Ref<Canvas>& canvas : m_canvases) {
        if (Canvas* live = canvas.Get(); live && live->IsRootCanvas()) canvases.push_back(live);
    }
    // Equal sorting orders fall back to the instance id. Canvases with (order, id) of (0, 12), (5,
    // 3) and (0, 7) come out as ids 7, 12, 3, and the last is drawn on top.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return a->InstanceId() < b->InstanceId();
    });
    return canvases;
}

Graphic* UISystem::Raycast(Vector2 screenPoint) const {
    std::vector<Canvas*> overlays = Canvases();
    // World-space canvases take no part in screen presses.
    std::erase_if(overlays, [](const Canvas* canvas) { return canvas->IsWorldSpace(); });
    return RaycastUI(overlays, screenPoint, m_roles);
}

void UISystem::AddCanvas(Canvas& canvas) {
    const auto known = std::find(m_canvases.begin(), m_canvases.end(), &canvas);
    if (known == m_canvases.end()) m_canvases.emplace_back(&canvas);
}

void UISystem::RemoveCanvas(Canvas& canvas) {
    // References whose canvas is gone are dropped along with this one.
    std::erase_if(m_canvases, [&](const Ref<Canvas>& kept) { return !kept || kept == &canvas; });
}

void UISystem::EarlyUpdate(World& world) {
    const PointerInput& input = InputSystem::Of(world);
    for (int finger = 0; finger < PointerInput::kMaxFingers; ++finger) {
        const PointerState& state = input.Finger(finger);
        // A press and release within one frame run both calls in this order, so a quick tap can
        // still click. The frame of the press itself sends no drag.
        if (state.wentDown) PressFinger(finger, state.position);
        if (state.held && !state.wentDown) DragFinger(finger, state.position);
        if (state.wentUp) ReleaseFinger(finger, state.position);
    }
}

void UISystem::PressFinger(int finger, Vector2 position) {
    Press& press = m_presses.at(static_cast<std::size_t>(finger));
    if (press.active) ReleaseFinger(finger, press.lastPosition);  // a lost release: end the old press first

    Graphic* hit = Raycast(position);
    GameObject* target = hit ? &hit->GetGameObject() : nullptr;
    press = {};
    press.active = true;
    press.lastPosition = position;
    press.data.finger = finger;
    press.data.position = position;
    press.data.pressPosition = position;
    press.data.pressedObject = Ref<GameObject>(target);
    // Only finger 0 changes the selection, and a press on nothing clears it.
    if (finger == 0) m_selected = Ref<GameObject>(SelectableAt(target));
    if (!target) return;

    // Found before the down handler runs: it may change the tree.
    Component* down = FindHandler<IPointerDownHandler>(target);
    press.up = Ref<Component>(FindHandler<IPointerUpHandler>(target));
    press.drag = Ref<Component>(FindHandler<IDragHandler>(target));
    press.click = Ref<Component>(FindHandler<IPointerClickHandler>(target));
    if (down) dynamic_cast<IPointerDownHandler*>(down)->OnPointerDown(press.data);
}

void UISystem::DragFinger(int finger, Vector2 position) {
    Press& press = m_presses.at(static_cast<std::size_t>(finger));
    // A finger that rests sends no drag events.
    if (!press.active || position == press.lastPosition) return;
    press.data.delta = position - press.lastPosition;
    press.data.position = position;
    press.lastPosition = position;
    if (IDragHandler* drag = Live<IDragHandler>(press.drag)) drag->OnDrag(press.data);
}

void UISystem::ReleaseFinger(int finger, Vector2 position) {
    Press& press = m_presses.at(static_cast<std::size_t>(finger));
    if (!press.active) return;
    press.active = false;
    // The data is copied out and the slot cleared before the handlers run, so a handler that leads
    // back here for the same finger finds no active press.
    PointerEventData data = press.data;
    data.delta = position - press.lastPosition;
    data.position = position;
    const Ref<Component> up = press.up;
    const Ref<Component> click = press.click;
    press = {};

    if (IPointerUpHandler* handler = Live<IPointerUpHandler>(up)) handler->OnPointerUp(data);
    if (!click) return;
    Graphic* hit = Raycast(position);
    Component* clickHere = FindHandler<IPointerClickHandler>(hit ? &hit->GetGameObject() : nullptr);
    // The handler must be the same one as at the press. Pressing a button's label and releasing on
    // its image still clicks, as both searches end at the button; releasing on another button does
    // not.
    if (clickHere && clickHere == click.Get()) {
        if (IPointerClickHandler* handler = Live<IPointerClickHandler>(click)) handler->OnPointerClick(data);
    }
}

}  // namespace Engine
