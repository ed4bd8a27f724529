/*
 * Pins down when routines run relative to a component's frame hooks, how long their waits last and
 * what ends them. Starting a routine runs it up to its first wait, and later steps happen while
 * the world is stepped. Host and the routines write to one shared log, so comparing its content
 * checks their order against each other. Flags set from a destructor show when a coroutine frame
 * is freed. Log, flags and counters are reached by reference or pointer and must outlive the
 * routines that use them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "tests/support/WorldFixture.h"

namespace {

using Engine::Component;
using Engine::Routine;
using Log = std::vector<std::string>;

// A host that notes its own per-frame hooks, so routine steps can be placed among them.
class Host : public Component {
public:
    // The hooks write through this pointer without a null check, so it has to be set before the
    // first frame.
    Log* log = nullptr;
    std::function<void()> onUpdate;
    void FixedUpdate() override { log->push_back("FixedUpdate"); }
    void Update() override {
        log->push_back("Update");
        // The callback is taken out before it is called. It therefore runs once, and one that sets
        // onUpdate again keeps its new value for the next Update.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void LateUpdate() override { log->push_back("LateUpdate"); }
};

// Sets a flag when its routine frame is destroyed, finished or not.
struct FrameGuard {
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

class RoutineTest : public TestSupport::WorldFixture {
protected:
    RoutineTest() {
        host = &Create("Host").AddComponent<Host>();
        host->log = &log;
        // A frame of 0 s runs Update and LateUpdate but no fixed step. It also uses up frame
        // number 1, which the frame counts in the tests below take into account.
        Step(1, 0.0);  // Start out of the way
        log.clear();
    }
    // Hands over the entries and leaves the log empty, so a check sees just what happened since
    // the one before.
    Log Take() { return std::exchange(log, {}); }
    std::int64_t Frame() { return GetWorld().Time().FrameCount(); }

    Log log;  // the world's teardown (in TearDown) still writes to it
    Host* host = nullptr;
};

// The coroutine frame keeps a reference to the log but its own copy of inner, so a temporary
// function can be passed and still be callable after the first wait.
Routine Steps(Log& log, std::function<Routine(Log&)> inner = nullptr) {
    log.push_back("step 1");
    co_await Engine::NextFrame{};
    log.push_back("step 2");
    if (inner) co_await inner(log);
    log.push_back("end");
}

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOneStepPerFrameAfterUpdate) {
    const Engine::RoutineHandle handle = host->StartCoroutine(Steps(log));
    EXPECT_EQ(Take(), (Log{"step 1"}));
    EXPECT_TRUE(host->IsRoutineRunning(handle));
    Step(1, 0.02);
    // The step lands between Update and LateUpdate. The handle stops counting as running in the
    // same frame in which the body returns.
    EXPECT_EQ(Take(), (Log{"FixedUpdate", "Update", "step 2", "end", "LateUpdate"}));
    EXPECT_FALSE(host->IsRoutineRunning(handle));
}

TEST_F(RoutineTest, RoutineStartedInUpdateWaitsForTheNextFrame) {
    host->onUpdate = [&] { host->StartCoroutine(Steps(log)); };
    Step(1, 0.02);
    // Routines are continued after Update, yet step 2 is missing here: NextFrame means a later
    // frame than the one the routine suspended in, even if that point of the frame is still to
    // come.
    EXPECT_EQ(Take(), (Log{"FixedUpdate", "Update", "step 1", "LateUpdate"}));
    Step(1, 0.02);
    EXPECT_EQ(Take(), (Log{"FixedUpdate", "Update", "step 2", "end", "LateUpdate"}));
}

// The target of landed keeps its starting value of -1 until the wait is over, which tells a wait
// that has not ended from one that ended in the wrong frame.
Routine WaitThenNote(Log& log, float seconds, bool realtime, std::int64_t* landed, Engine::World& world) {
    if (realtime) {
        co_await Engine::WaitForSecondsRealtime{seconds};
    } else {
        co_await Engine::WaitForSeconds{seconds};
    }
    *landed = world.Time().FrameCount();
    log.push_back("waited");
}

struct SecondsCase {
    double dt;
    float seconds;
    std::int64_t frame;  // frame in which the routine continues (started before frame 1)
};

class WaitForSecondsLanding : public RoutineTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(WaitForSecondsLanding, OnTheFirstFrameAtOrPastTheTime) {
    const SecondsCase& c = GetParam();
    const std::int64_t start = Frame();
    std::int64_t landed = -1;
    host->StartCoroutine(WaitThenNote(log, c.seconds, false, &landed, GetWorld()));
    // Three frames more than expected are run, so a wait that ends late is reported with its
    // actual frame.
    Step(static_cast<int>(c.frame) + 3, c.dt);
    EXPECT_EQ(landed - start, c.frame);
}

// With 0.3 s frames the time is 0.3 and then 0.6, so a wait of 0.5 s ends in frame 2. A wait of 0
// s still takes one frame. In the last case the float 1/60 is slightly larger than the double
// 1/60, and the wait must still end in the first frame and not slip to the second.
INSTANTIATE_TEST_SUITE_P(Frames, WaitForSecondsLanding,
                         ::testing::Values(SecondsCase{0.1, 0.5f, 5}, SecondsCase{1.0 / 60.0, 0.5f, 30},
                                           SecondsCase{0.3, 0.5f, 2}, SecondsCase{0.1, 0.0f, 1},
                                           SecondsCase{1.0 / 60.0, 1.0f / 60.0f, 1}));

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroRealtimeWaitsDoNot) {
    GetWorld().Time().SetTimeScale(0.0f);
    std::int64_t scaled = -1;
    std::int64_t real = -1;
    host->StartCoroutine(WaitThenNote(log, 0.2f, false, &scaled, GetWorld()));
    host->StartCoroutine(WaitThenNote(log, 0.2f, true, &real, GetWorld()));
    Step(10, 0.1);
    // The constructor's step was frame 1, so the wait ends in frame 3, after two frames of 0.1 s.
    EXPECT_EQ(real - 1, 2) << "0.2 s of real time";
    EXPECT_EQ(scaled, -1);
    GetWorld().Time().SetTimeScale(1.0f);
    Step(2, 0.1);
    // Frame 1 belongs to the constructor and the ten frozen frames lead to 11. Two frames at
    // normal scale then supply the 0.2 s, which makes 13.
    EXPECT_EQ(scaled, 13);
}

Routine Inner(Log& log) {
    log.push_back("inner 1");
    co_await Engine::NextFrame{};
    log.push_back("inner 2");
}

TEST_F(RoutineTest, NestedRoutineStartsAtOnceAndTheOuterOneContinuesWhenItEnds) {
    host->StartCoroutine(Steps(log, Inner));
    Step(1, 0.0);
    // No frame is lost at either hand-over: the inner routine starts in the same pass as step 2,
    // and the outer one reaches its end in the pass that finishes the inner one.
    EXPECT_EQ(Take(), (Log{"step 1", "Update", "step 2", "inner 1", "LateUpdate"}));
    Step(1, 0.0);
    EXPECT_EQ(Take(), (Log{"Update", "inner 2", "end", "LateUpdate"}));
}

Routine Failing(Log& log) {
    log.push_back("failing");
    // Suspending first moves the throw out of StartCoroutine and into the world's routine pass.
    co_await Engine::NextFrame{};
    throw std::runtime_error("bad step");
}

Routine Catching(Log& log) {
    try {
        co_await Failing(log);
    } catch (const std::runtime_error& error) {
        log.push_back(std::string("caught ") + error.what());
    }
}

TEST_F(RoutineTest, ExceptionsSurfaceInTheAwaitingRoutineOrAreLoggedWithTheHost) {
    Engine::LogCapture capture;
    host->StartCoroutine(Catching(log));
    const Engine::RoutineHandle failing = host->StartCoroutine(Failing(log));
    const Engine::RoutineHandle other = host->StartCoroutine(Steps(log));
    Step(1, 0.0);
    // Failing runs twice, once awaited by Catching and once on its own. Just the second has nobody
    // to catch its exception, hence the single logged error. The routine started after it still
    // completes in the same pass.
    EXPECT_EQ(Take(),
              (Log{"failing", "failing", "step 1", "Update", "caught bad step", "step 2", "end", "LateUpdate"}));
    EXPECT_FALSE(host->IsRoutineRunning(failing));
    EXPECT_FALSE(host->IsRoutineRunning(other));
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "routine on \"Host\""));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "bad step"));
}

Routine Forever(bool* destroyed, int* steps, std::function<Routine()> nested = nullptr) {
    // Declared first, so the guard is part of the suspended frame and its destructor runs even if
    // the endless loop is cut off at a wait.
    FrameGuard guard{destroyed};
    // When the nested routine does not end, the loop below is not reached and steps stays at 0.
    if (nested) co_await nested();
    while (true) {
        ++*steps;
        co_await Engine::NextFrame{};
    }
}

TEST_F(RoutineTest, RoutinesEndWithTheirHostsObjectButNotWithTheComponentsEnabledFlag) {
    bool destroyed = false;
    int steps = 0;
    host->StartCoroutine(Forever(&destroyed, &steps));
    host->SetEnabled(false);
    Step(2, 0.0);
    // One step at the start and one in each of the two frames.
    EXPECT_EQ(steps, 3) << "a disabled component's routines keep running";
    host->GetGameObject().SetActive(false);
    // Checked before any further Step: deactivation frees the frame inside the SetActive call.
    EXPECT_TRUE(destroyed) << "deactivation ends the routine and destroys its frame";
    Step(2, 0.0);
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, DestroyingTheHostEndsNestedRoutinesInnermostFirst) {
    bool outerDestroyed = false;
    bool innerDestroyed = false;
    int outerSteps = 0;
    int innerSteps = 0;
    Log order;
    // The lambda is a plain function that calls Forever. The pointers are copied into that
    // coroutine's frame, so nothing depends on the lambda once it has returned.
    auto inner = [&]() -> Routine { return Forever(&innerDestroyed, &innerSteps); };
    host->StartCoroutine(Forever(&outerDestroyed, &outerSteps, inner));
    Step(1, 0.0);
    // One step ran on starting and one in the frame. The outer routine is still waiting for this
    // one, so its own counter stays at 0.
    EXPECT_EQ(innerSteps, 2);
    Component::Destroy(host);
    EXPECT_FALSE(innerDestroyed) << "the host lives until the end of the frame";
    Step(1, 0.0);
    EXPECT_TRUE(innerDestroyed);
    EXPECT_TRUE(outerDestroyed);
    EXPECT_EQ(innerSteps, 2) << "a host whose destruction was asked for runs no more steps";
    EXPECT_EQ(outerSteps, 0);
}

Routine StopsItself(Host& host, Log& log, bool* destroyed) {
    FrameGuard guard{destroyed};
    log.push_back("before stop");
    host.StopAllCoroutines();
    log.push_back("after stop");  // the step runs to its suspension point
    co_await Engine::NextFrame{};
    log.push_back("never");
}

TEST_F(RoutineTest, StoppingFromInsideTheRoutineEndsItAtItsSuspension) {
    bool destroyed = false;
    const Engine::RoutineHandle handle = host->StartCoroutine(StopsItself(*host, log, &destroyed));
    // All of it happened inside StartCoroutine, so the handle belongs to a routine that is already
    // gone and must still be accepted by IsRoutineRunning.
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(host->IsRoutineRunning(handle));
    Step(2, 0.0);
    EXPECT_EQ(Take(), (Log{"before stop", "after stop", "Update", "LateUpdate", "Update", "LateUpdate"}));
}

TEST_F(RoutineTest, StopCoroutineEndsOnlyThatRoutine) {
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    int firstSteps = 0;
    int secondSteps = 0;
    const Engine::RoutineHandle first = host->StartCoroutine(Forever(&firstDestroyed, &firstSteps));
    host->StartCoroutine(Forever(&secondDestroyed, &secondSteps));
    host->StopCoroutine(first);
    // The routine is suspended when it is stopped from outside, so its frame can be freed at once.
    EXPECT_TRUE(firstDestroyed);
    Step(1, 0.0);
    EXPECT_EQ(firstSteps, 1);
    EXPECT_EQ(secondSteps, 2);
    EXPECT_FALSE(secondDestroyed);
    // The second routine ends with its host, before the flags go.
    Engine::Object::Destroy(host);
    Step(1, 0.0);
    EXPECT_TRUE(secondDestroyed);
}

Routine Waits(Log& log, bool& flag) {
    // The condition reads the caller's flag by reference each time it is asked, so the test can
    // change the outcome between frames.
    co_await Engine::WaitUntil{[&] { return flag; }};
    log.push_back("until");
    co_await Engine::WaitWhile{[&] { return flag; }};
    log.push_back("while");
    co_await Engine::WaitForFixedUpdate{};
    log.push_back("after fixed step");
    co_await Engine::WaitForEndOfFrame{};
    log.push_back("end of frame");
}

TEST_F(RoutineTest, ConditionFixedStepAndEndOfFrameWaits) {
    bool flag = false;
    host->StartCoroutine(Waits(log, flag));
    Step(1, 0.0);
    EXPECT_EQ(Take(), (Log{"Update", "LateUpdate"}));
    flag = true;
    Step(1, 0.0);
    // The routine goes on to WaitWhile in the same pass, but the flag is still true, so it stays
    // there until the flag is cleared.
    EXPECT_EQ(Take(), (Log{"Update", "until", "LateUpdate"}));
    flag = false;
    Step(1, 0.0);  // no fixed step in a frame of 0 s
    EXPECT_EQ(Take(), (Log{"Update", "while", "LateUpdate"}));
    Step(1, 0.02);
    // A frame of 0.02 s contains one fixed step. The routine continues right after it, asks for
    // the end of the frame and still gets it in this frame, behind LateUpdate.
    EXPECT_EQ(Take(), (Log{"FixedUpdate", "after fixed step", "Update", "LateUpdate", "end of frame"}));
}

// The token is taken by value, so the coroutine frame holds a share for as long as it exists and
// use_count shows whether it was freed.
Routine Holds(std::shared_ptr<int> token, int* steps) {
    ++*steps;
    co_await Engine::NextFrame{};
    (void)token;
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    Engine::LogCapture capture;
    auto token = std::make_shared<int>(0);
    int steps = 0;
    host->GetGameObject().SetActive(false);
    const Engine::RoutineHandle handle = host->StartCoroutine(Holds(token, &steps));
    EXPECT_FALSE(handle.Valid());
    // Calling Holds builds the frame without running its body, so a refused start leaves no trace
    // of the first step.
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(token.use_count(), 1) << "the refused routine's frame (holding a copy) is gone";
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "inactive"));
}

}  // namespace
