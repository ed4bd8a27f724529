#pragma once
// The world's UI: the root canvases in drawing order, the screen's size and safe area,
// and the delivery of pointer events to UI elements (see PointerHandlers.h). Made the
// first time a canvas is enabled or it is asked for, after the world's InputSystem, so
// each frame's events come from that frame's input, before Start and Update.
//
// The screen is the pointer surface of the InputSystem (the window, or the simulated
// screen headless). The safe area is the whole screen unless the platform sets one.

#include <array>
#include <optional>
#include <vector>

#include "engine/input/PointerInput.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIRoles.h"
#include "engine/world/WorldSystem.h"

namespace Engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class World;

class UISystem final : public WorldSystem {
public:
    explicit UISystem(World& world) : m_world(world) {}

    static UISystem& Of(World& world);

    Vector2 ScreenSize() const;
    // Screen pixels, origin lower-left.
    Rect SafeArea() const;
    void SetSafeArea(const Rect& safeArea) { m_safeArea = safeArea; }
    void ClearSafeArea() { m_safeArea.reset(); }

    // Enabled root canvases in drawing order: ascending sorting order, then creation.
    std::vector<Canvas*> Canvases() const;
    // The topmost raycast target under a screen point, or null.
    Graphic* Raycast(Vector2 screenPoint) const;
    // The object of the control (a button) that the primary pointer's latest press went
    // to, found from the hit upwards; null after a press on no control, or once it is gone.
    GameObject* SelectedObject() const { return m_selected.Get(); }

    // Called by canvases as they are enabled and disabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    void EarlyUpdate(World& world) override;

private:
    struct Press {
        bool active = false;
        Vector2 lastPosition{0.0f, 0.0f};
        PointerEventData data;
        Ref<Component> up;
        Ref<Component> drag;
        Ref<Component> click;
    };

    void PressFinger(int finger, Vector2 position);
    void DragFinger(int finger, Vector2 position);
    void ReleaseFinger(int finger, Vector2 position);

    World& m_world;
    std::vector<Ref<Canvas>> m_canvases;
    std::optional<Rect> m_safeArea;
    Ref<GameObject> m_selected;
    std::array<Press, PointerInput::kMaxFingers> m_presses{};
    // A cache of what each component type is to a raycast; Raycast fills it.
    mutable UIRoles m_roles;
};

}  // namespace Engine
