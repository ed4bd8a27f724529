#pragma once
// A headless world with a full-screen touch surface on a canvas (720 x 1280 pixels)
// and a steering target that records what it is told.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/ui/UIRegistration.h"
#include "game/steering/IOffsetControllable.h"
#include "game/steering/SteeringRegistration.h"
#include "game/steering/TouchArea.h"
#include "tests/support/WorldFixture.h"

namespace SteeringTest {

// Records the steering callbacks it receives.
class RecordingTarget : public Engine::Component, public ZBGameplay::IOffsetControllable {
public:
    void ControlChanged(const Engine::Vector2& offset) override { changes.push_back(offset); }
    void ControlStop() override { ++stops; }
    void ControlStart() override { ++starts; }

    std::vector<Engine::Vector2> changes;
    int starts = 0;
    int stops = 0;
};

inline constexpr const char* kTouchSurface = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Touch", "components": [
       {"type": "RectTransform", "m_anchorMin": [0, 0], "m_anchorMax": [1, 1], "m_sizeDelta": [0, 0]},
       {"type": "Image", "m_color": [0, 0, 0, 0]},
       {"type": "TouchArea"}]}]}]})";

class SteeringFixture : public TestSupport::WorldFixture {
protected:
    static constexpr float kWidth = 720.0f;

    SteeringFixture() {
        Engine::RegisterUITypes();
        ZBGameplay::RegisterSteeringTypes();
        ZBGameplay::TouchArea::s_pressed = false;
        Engine::InputSystem::Of(GetWorld()).SetScreenSize({kWidth, 1280.0f});
    }
    void LoadTouchSurface() { ASSERT_NE(LoadSceneJson(kTouchSurface, "Touch"), nullptr); }
    Engine::PointerInput& Input() { return Engine::InputSystem::Of(GetWorld()); }

    // The finger as a player moves it, one frame per call.
    void Press(Engine::Vector2 at) {
        Input().Press(0, at);
        Step(1);
    }
    void MoveTo(Engine::Vector2 at) {
        Input().Move(0, at);
        Step(1);
    }
    void Release(Engine::Vector2 at) {
        Input().Release(0, at);
        Step(1);
    }

    Engine::LogCapture m_log;
};

}  // namespace SteeringTest
