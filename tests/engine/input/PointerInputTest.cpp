#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/PointerInput.h"
#include "engine/log/Log.h"

namespace {

using Engine::Key;
using Engine::PointerInput;
using Engine::Vector2;

constexpr double kFrame = 0.02;

// One frame's view of finger 0, written as "D H U" flags for short expectations.
std::string Flags(const PointerInput& input, int finger = 0) {
    std::string flags;
    flags += input.WentDown(finger) ? 'D' : '-';
    flags += input.IsHeld(finger) ? 'H' : '-';
    flags += input.WentUp(finger) ? 'U' : '-';
    return flags;
}

std::string KeyFlags(const PointerInput& input, Key key) {
    std::string flags;
    flags += input.KeyWentDown(key) ? 'D' : '-';
    flags += input.IsKeyHeld(key) ? 'H' : '-';
    flags += input.KeyWentUp(key) ? 'U' : '-';
    return flags;
}

TEST(PointerInput, PressHoldReleaseEachFlagLastsOneFrame) {
    PointerInput input;
    input.Press(0, {100.0f, 200.0f});
    input.BeginFrame(kFrame);
    EXPECT_EQ(Flags(input), "DH-");
    EXPECT_EQ(input.Position(0), Vector2(100.0f, 200.0f));

    input.Move(0, {150.0f, 210.0f});
    input.BeginFrame(kFrame);
    EXPECT_EQ(Flags(input), "-H-");
    EXPECT_EQ(input.Position(0), Vector2(150.0f, 210.0f));

    input.BeginFrame(kFrame);
    EXPECT_EQ(Flags(input), "-H-");

    input.Release(0, {160.0f, 220.0f});
    input.BeginFrame(kFrame);
    EXPECT_EQ(Flags(input), "--U");
    EXPECT_EQ(input.Position(0), Vector2(160.0f, 220.0f));

    input.BeginFrame(kFrame);
    EXPECT_EQ(Flags(input), "---");
    EXPECT_EQ(input.Position(0), Vector2(160.0f, 220.0f)) << "the last position stays after the finger lifts";
}

TEST(PointerInput, ChangesBetweenFramesAreSpreadOneTransitionPerFrame) {
    struct Case {
        const char* name;
        std::vector<Engine::InputEvent::Kind> events;  // fed at once, before the first frame
        std::vector<std::string> frames;               // finger 0 flags, frame by frame
    };
    using K = Engine::InputEvent::Kind;
    const std::vector<Case> cases = {
        {"tap shorter than a frame", {K::Press, K::Release}, {"DH-", "--U", "---"}},
        {"double tap", {K::Press, K::Release, K::Press, K::Release}, {"DH-", "--U", "DH-", "--U", "---"}},
        {"press on a held finger only moves it", {K::Press, K::Press}, {"DH-", "-H-"}},
        {"release of a lifted finger only moves it", {K::Release}, {"---"}},
    };
    for (const Case& c : cases) {
        PointerInput input;
        float x = 0.0f;
        for (K kind : c.events) input.Queue({kind, 0, {x += 10.0f, 0.0f}, Key::Escape});
        for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
            input.BeginFrame(kFrame);
            EXPECT_EQ(Flags(input), c.frames[frame]) << c.name << ", frame " << frame;
        }
        EXPECT_EQ(input.Position(0).x, x) << c.name << ": every event was applied in the end";
    }
}

TEST(PointerInput, AWaitingTransitionHoldsBackLaterEventsOfOtherFingers) {
    PointerInput input;
    input.Press(0, {1.0f, 1.0f});
    input.Release(0, {2.0f, 2.0f});
    input.Press(1, {5.0f, 5.0f});
    input.BeginFrame(kFrame);
    EXPECT_EQ(Flags(input, 0), "DH-");
    EXPECT_EQ(Flags(input, 1), "---") << "finger 1 pressed after finger 0 lifted, so it waits too";
    input.BeginFrame(kFrame);
    EXPECT_EQ(Flags(input, 0), "--U");
    EXPECT_EQ(Flags(input, 1), "DH-");

    // Independent fingers pressed together go down together.
    PointerInput together;
    together.Press(0, {1.0f, 1.0f});
    together.Press(3, {2.0f, 2.0f});
    together.BeginFrame(kFrame);
    EXPECT_EQ(Flags(together, 0), "DH-");
    EXPECT_EQ(Flags(together, 3), "DH-");
}

TEST(PointerInput, FingersOutsideTheRangeAreRejectedAndReadAsUntouched) {
    Engine::LogCapture log;
    PointerInput input;
    input.Press(PointerInput::kMaxFingers, {1.0f, 1.0f});
    input.Press(-1, {1.0f, 1.0f});
    input.BeginFrame(kFrame);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "finger 10"));
    EXPECT_EQ(Flags(input, PointerInput::kMaxFingers), "---");
    EXPECT_EQ(Flags(input, -1), "---");
}

TEST(PointerInput, KeysFollowTheSameFrameRules) {
    PointerInput input;
    input.PressKey(Key::Escape);
    input.ReleaseKey(Key::Escape);
    input.PressKey(Key::LeftArrow);
    input.BeginFrame(kFrame);
    EXPECT_EQ(KeyFlags(input, Key::Escape), "DH-");
    EXPECT_EQ(KeyFlags(input, Key::LeftArrow), "---") << "queued behind the escape release";
    input.BeginFrame(kFrame);
    EXPECT_EQ(KeyFlags(input, Key::Escape), "--U");
    EXPECT_EQ(KeyFlags(input, Key::LeftArrow), "DH-");
    input.BeginFrame(kFrame);
    EXPECT_EQ(KeyFlags(input, Key::Escape), "---");
    EXPECT_EQ(KeyFlags(input, Key::LeftArrow), "-H-");
    EXPECT_EQ(KeyFlags(input, Key::RightArrow), "---");
}

TEST(PointerInput, ScreenSizeRejectsNonPositiveSizes) {
    Engine::LogCapture log;
    PointerInput input;
    input.SetScreenSize({1080.0f, 1920.0f});
    input.SetScreenSize({0.0f, 1920.0f});
    EXPECT_EQ(input.ScreenSize(), Vector2(1080.0f, 1920.0f));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

}  // namespace
