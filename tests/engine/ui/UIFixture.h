#pragma once
// A headless world with the UI and animation types registered and a phone-sized
// pointer surface, plus helpers to find UI components and to tap.

#include <string_view>

#include "engine/animation/AnimationRegistration.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIRegistration.h"
#include "engine/ui/UISystem.h"
#include "tests/support/WorldFixture.h"

namespace UITest {

class UIFixture : public TestSupport::WorldFixture {
protected:
    UIFixture() {
        Engine::RegisterUITypes();
        Engine::RegisterAnimationTypes();
        SetScreen({1080.0f, 1920.0f});
    }

    void SetScreen(Engine::Vector2 pixels) { Engine::InputSystem::Of(GetWorld()).SetScreenSize(pixels); }
    Engine::PointerInput& Input() { return Engine::InputSystem::Of(GetWorld()); }
    Engine::UISystem& UI() { return Engine::UISystem::Of(GetWorld()); }

    template <typename T>
    T& Get(std::string_view objectName) {
        Engine::GameObject* object = Find(objectName);
        EXPECT_NE(object, nullptr) << objectName;
        T* component = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << objectName;
        return *component;
    }

    // A finger down in one frame and up at `releaseAt` in the next.
    void Tap(Engine::Vector2 pressAt, Engine::Vector2 releaseAt, int finger = 0) {
        Input().Press(finger, pressAt);
        Step();
        Input().Release(finger, releaseAt);
        Step();
    }
    void Tap(Engine::Vector2 at) { Tap(at, at); }
};

}  // namespace UITest
