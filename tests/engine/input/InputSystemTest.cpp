#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "tests/support/WorldFixture.h"

namespace {

using Engine::InputSystem;
using Engine::PointerScript;

// Writes what it sees of finger 0 in each Update, as "D H U" flags and the x position.
class FingerWatcher : public Engine::Component {
public:
    std::vector<std::string> frames;
    void Update() override {
        const Engine::PointerInput& input = InputSystem::Of(GetWorld());
        std::string flags;
        flags += input.WentDown(0) ? 'D' : '-';
        flags += input.IsHeld(0) ? 'H' : '-';
        flags += input.WentUp(0) ? 'U' : '-';
        frames.push_back(flags + " " + std::to_string(static_cast<int>(input.Position(0).x)));
    }
};

class InputSystemTest : public TestSupport::WorldFixture {};

TEST_F(InputSystemTest, ComponentsSeeEachFramesPointerStateInUpdate) {
    auto& watcher = Create("Watcher").AddComponent<FingerWatcher>();
    PointerScript script;
    script.Press(0.02, {100, 500}).Move(0.04, {140, 500}).Release(0.06, {160, 500});
    InputSystem::Of(GetWorld()).Play(std::move(script));

    Step(5, 0.02);
    // Frame 1 is the watcher's start frame, so it updates from the first Tick on.
    EXPECT_EQ(watcher.frames, (std::vector<std::string>{"DH- 100", "-H- 140", "--U 160", "--- 160", "--- 160"}));
}

TEST_F(InputSystemTest, BackendEventsBetweenTicksShowInTheNextFrame) {
    auto& watcher = Create("Watcher").AddComponent<FingerWatcher>();
    Engine::PointerInput& input = InputSystem::Of(GetWorld());
    Step(1, 0.02);
    input.Press(0, {10, 10});
    input.Release(0, {20, 10});
    Step(3, 0.02);
    EXPECT_EQ(watcher.frames, (std::vector<std::string>{"--- 0", "DH- 10", "--U 20", "--- 20"}));
    EXPECT_EQ(&InputSystem::Of(GetWorld()), &input) << "one input per world";
}

}  // namespace
