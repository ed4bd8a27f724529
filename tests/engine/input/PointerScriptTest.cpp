#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/PointerInput.h"
#include "engine/input/PointerScript.h"

namespace {

using Engine::Key;
using Engine::PointerInput;
using Engine::PointerScript;
using Engine::Vector2;

constexpr float kFrame = 0.02f;  // a float step, as the frame clock delivers it

std::string Flags(const PointerInput& input) {
    std::string flags;
    flags += input.WentDown(0) ? 'D' : '-';
    flags += input.IsHeld(0) ? 'H' : '-';
    flags += input.WentUp(0) ? 'U' : '-';
    return flags;
}

TEST(PointerScript, ActionsLandInTheFirstFrameThatReachesTheirTime) {
    PointerScript script;
    // Added out of order on purpose; frames end at 0.02, 0.04, ... 0.10 (float sums).
    script.Release(0.10, {30.0f, 0.0f}).Press(0.04, {10.0f, 0.0f}).Move(0.05, {20.0f, 0.0f});
    PointerInput input;
    input.Play(std::move(script));

    const std::vector<std::string> expected = {"---", "DH-", "-H-", "-H-", "--U", "---"};
    const std::vector<float> x = {0.0f, 10.0f, 20.0f, 20.0f, 30.0f, 30.0f};
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        input.BeginFrame(kFrame);
        EXPECT_EQ(Flags(input), expected[frame]) << "frame " << frame;
        EXPECT_EQ(input.Position(0).x, x[frame]) << "frame " << frame;
    }
    EXPECT_FALSE(input.IsScriptPlaying());
}

TEST(PointerScript, ActionsAtTheSameTimeKeepTheirOrder) {
    PointerScript script;
    script.Press(0.02, {1.0f, 0.0f}).Move(0.02, {2.0f, 0.0f}).Move(0.02, {3.0f, 0.0f});
    std::vector<Engine::InputEvent> events;
    script.Advance(kFrame, events);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Engine::InputEvent::Kind::Press);
    EXPECT_EQ(events[1].position.x, 2.0f);
    EXPECT_EQ(events[2].position.x, 3.0f);
    EXPECT_TRUE(script.Finished());
}

TEST(PointerScript, DragGlidesAlongTheLineEveryFrameAndReleasesAtTheEnd) {
    PointerScript script;
    script.Drag(0.02, 0.08, {100.0f, 50.0f}, {300.0f, 50.0f});
    PointerInput input;
    input.Play(std::move(script));

    // Frames end at 0.02 (press), 0.04, 0.06, 0.08 (glide), 0.10 (release).
    const std::vector<std::string> expected = {"DH-", "-H-", "-H-", "-H-", "--U"};
    const std::vector<float> x = {100.0f, 150.0f, 200.0f, 250.0f, 300.0f};
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        input.BeginFrame(kFrame);
        EXPECT_EQ(Flags(input), expected[frame]) << "frame " << frame;
        EXPECT_NEAR(input.Position(0).x, x[frame], 1e-3f) << "frame " << frame;
        EXPECT_EQ(input.Position(0).y, 50.0f);
    }
}

TEST(PointerScript, ScriptAndBackendEventsShareOneQueueAndKeysPlayToo) {
    PointerScript script;
    script.PressKey(0.02, Key::RightArrow).ReleaseKey(0.04, Key::RightArrow);
    PointerInput input;
    input.Play(std::move(script));
    input.Press(2, {5.0f, 5.0f});
    input.BeginFrame(kFrame);
    EXPECT_TRUE(input.WentDown(2));
    EXPECT_TRUE(input.KeyWentDown(Key::RightArrow));
    input.BeginFrame(kFrame);
    EXPECT_TRUE(input.KeyWentUp(Key::RightArrow));
    EXPECT_FALSE(input.IsScriptPlaying());
}

TEST(PointerScript, PlayReplacesAndStopDropsTheRest) {
    PointerInput input;
    PointerScript first;
    first.Press(0.02, {1.0f, 0.0f});
    PointerScript second;
    second.Press(0.04, {2.0f, 0.0f});
    input.Play(std::move(first));
    input.Play(std::move(second));
    input.BeginFrame(kFrame);
    EXPECT_EQ(Flags(input), "---") << "the first script was replaced";
    input.BeginFrame(kFrame);
    EXPECT_EQ(Flags(input), "DH-");
    EXPECT_EQ(input.Position(0).x, 2.0f);

    PointerScript third;
    third.Release(0.02, {3.0f, 0.0f});
    input.Play(std::move(third));
    input.StopScript();
    input.BeginFrame(kFrame);
    EXPECT_EQ(Flags(input), "-H-");
    EXPECT_FALSE(input.IsScriptPlaying());
}

}  // namespace
