/*
 * Starts AutoExtensions blends from inside a component's Update and checks how long they live. The
 * blends run on a host shared through CoroutineHelper rather than on the component that asked for
 * them. CallInNextFrame() hands an action to Caller and steps one frame, in which the new blend
 * already takes its first step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "core/routines/CoroutineHelper.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/WorldFixture.h"
#include "toolkit/extensions/AutoExtensions.h"

namespace {

using Engine::Vector3;
using ZBCore::Utils::CoroutineHelper;
using ZBGameplay::AutoExtensions;
using Type = ZBGameplay::ZBEase::Type;

// 1/8 s is exact in binary, so frame times add up without rounding.
constexpr double kFrame = 0.125;

// Runs an action in its next Update, as a game component would.
class Caller : public Engine::Component {
public:
    std::function<void()> m_action;
    void Update() override {
        // Empties the member before the call, so the action runs once and may itself store
        // another.
        if (m_action) std::exchange(m_action, {})();
    }
};

class AutoExtensionsTest : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        m_callerObject = &Create("Spawner");
        m_caller = &m_callerObject->AddComponent<Caller>();
    }
    void CallInNextFrame(std::function<void()> action) {
        m_caller->m_action = std::move(action);
        Step(1, kFrame);
    }

    // Plain pointers to objects living in the world; once a test destroys the caller,
    // CallInNextFrame() must not be used again.
    Engine::GameObject* m_callerObject = nullptr;
    Caller* m_caller = nullptr;
};

TEST_F(AutoExtensionsTest, RoutinesRunOnTheSharedHostAndOutliveTheirCaller) {
    Engine::Transform& item = Create("Item").GetTransform();
    Engine::GameObject& panel = Create("Panel");
    Engine::Image& image = panel.AddComponent<Engine::Image>();
    Engine::CanvasGroup& group = panel.AddComponent<Engine::CanvasGroup>();
    std::vector<const char*> finished;
    CallInNextFrame([&] {
        AutoExtensions::AutoScaleTo(item, Vector3{0.0f}, Vector3{2.0f}, 0.25f, Type::OUT_BOUNCE, {},
                                    [&] { finished.push_back("scale"); });
        AutoExtensions::AutoLerpColourTo(image, Engine::Colors::Red, Engine::Colors::Blue, 0.25f, Type::LINEAR, {},
                                         [&] { finished.push_back("colour"); });
        AutoExtensions::AutoLerpAlphaTo(group, 1.0f, 0.0f, 0.25f, Type::LINEAR, {},
                                        [&] { finished.push_back("alpha"); });
    });
    ASSERT_TRUE(CoroutineHelper::Exist());
    EXPECT_EQ(GetWorld().Routines().RunningCount(), 3u);

    Engine::Object::Destroy(m_callerObject);
    // Frame 1 ran inside CallInNextFrame(); with these three that makes four. A 0.25 s blend steps
    // at t = 0.5, 1 and 1.5 and calls back in the fourth.
    Step(3, kFrame);
    EXPECT_EQ(finished, (std::vector<const char*>{"scale", "colour", "alpha"}));
    EXPECT_EQ(item.LocalScale(), Vector3{2.0f});
    EXPECT_EQ(image.GetColor(), Engine::Colors::Blue);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
}

TEST_F(AutoExtensionsTest, AMovedObjectDestroyedMidwayEndsItsRoutineQuietly) {
    Engine::GameObject& item = Create("Item");
    bool finished = false;
    CallInNextFrame([&] {
        AutoExtensions::AutoMoveTo(item.GetTransform(), Vector3{0.0f}, Vector3{5.0f}, 1.0f, Type::LINEAR, {},
                                   [&] { finished = true; });
    });
    Engine::Object::Destroy(&item);
    // 12 frames are 1.5 s, longer than the 1 s blend, so a routine still alive would have finished
    // by now.
    Step(12, kFrame);

    EXPECT_FALSE(finished);
    EXPECT_EQ(GetWorld().Routines().RunningCount(), 0u);
    EXPECT_TRUE(CoroutineHelper::Exist());
}

TEST_F(AutoExtensionsTest, AutoLerpToStepsInGameTime) {
    GetWorld().Time().SetTimeScale(0.5f);
    Step(1, kFrame);
    std::vector<float> values;
    CallInNextFrame(
        [&] { AutoExtensions::AutoLerpTo(0.0f, 1.0f, 0.25f, [&](float value) { values.push_back(value); }); });
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values.front(), 0.25f);  // a 1/8 s frame at half speed is 1/16 s of a 1/4 s blend
}

TEST_F(AutoExtensionsTest, NothingStartsWhileTheApplicationQuits) {
    // With Quit() already called, the request gets an invalid handle, its step function is not
    // run, and the shared host is not created for it.
    GetWorld().Quit();
    int steps = 0;
    const Engine::RoutineHandle handle = AutoExtensions::AutoLerpTo(0.0f, 1.0f, 1.0f, [&](float) { ++steps; });
    EXPECT_FALSE(handle.Valid());
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(CoroutineHelper::Exist());
}

}  // namespace
