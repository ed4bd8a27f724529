/*
 * Checks what keeps a routine running: one handed to CoroutineHelper depends on the helper's own
 * object and not on the component that started it. It runs until it is stopped or the helper is
 * destroyed. The tests count the steps of an endless routine to see which ones went on.
 */
#include <gtest/gtest.h>

#include "core/routines/CoroutineHelper.h"
#include "engine/routine/Routine.h"
#include "tests/support/WorldFixture.h"

namespace {

using ZBCore::Utils::CoroutineHelper;

// Counts before it waits, so starting gives 1 and three frames later the count is 4. It has no end
// of its own.
Engine::Routine CountFrames(int* steps) {
    while (true) {
        ++*steps;
        co_await Engine::NextFrame{};
    }
}

class Caller : public Engine::Component {};

class CoroutineHelperTest : public TestSupport::WorldFixture {};

TEST_F(CoroutineHelperTest, ARoutineOnTheHelperOutlivesTheComponentThatStartedIt) {
    Engine::GameObject& callerObject = Create("Caller");
    Caller& caller = callerObject.AddComponent<Caller>();
    int onCaller = 0;
    int onHelper = 0;
    caller.StartCoroutine(CountFrames(&onCaller));
    CoroutineHelper::Instance()->Run(CountFrames(&onHelper));
    EXPECT_EQ(onHelper, 1);  // the first step runs at once

    // The caller's routine ends with its object and stays at 1, while the helper's goes on to 1 +
    // 3 = 4.
    Engine::Object::Destroy(&callerObject);
    Step(3);
    EXPECT_EQ(onCaller, 1);
    EXPECT_EQ(onHelper, 4);
}

// Two frames later the stopped routine is still at 1 and the other at 3. Stopping an ended routine
// or an empty handle has no effect.
TEST_F(CoroutineHelperTest, StopEndsOnlyTheGivenRoutine) {
    CoroutineHelper& helper = *CoroutineHelper::Instance();
    int stopped = 0;
    int running = 0;
    const Engine::RoutineHandle handle = helper.Run(CountFrames(&stopped));
    helper.Run(CountFrames(&running));

    helper.Stop(handle);
    helper.Stop(handle);  // already ended: harmless
    helper.Stop(Engine::RoutineHandle{});
    Step(2);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(running, 3);
    EXPECT_FALSE(helper.IsRoutineRunning(handle));
}

TEST_F(CoroutineHelperTest, RoutinesEndWithADestroyedHelperAndTheNextOneStartsClean) {
    // A Ref turns false once its object is destroyed, so it can still be tested afterwards, unlike
    // a raw pointer.
    Engine::Ref<CoroutineHelper> first = CoroutineHelper::Instance();
    EXPECT_EQ(first->Name(), "CoroutineHelper");
    int steps = 0;
    first->Run(CountFrames(&steps));

    Engine::Object::Destroy(&first->GetGameObject());
    Step(3);
    EXPECT_EQ(steps, 1);  // a host on its way out runs nothing more
    EXPECT_FALSE(first);
    EXPECT_FALSE(CoroutineHelper::Exist());

    // Instance builds a new helper when the old one is gone, and its routines start from their own
    // first step.
    CoroutineHelper* second = CoroutineHelper::Instance();
    ASSERT_NE(second, nullptr);
    int again = 0;
    second->Run(CountFrames(&again));
    Step();
    EXPECT_EQ(again, 2);
}

}  // namespace
