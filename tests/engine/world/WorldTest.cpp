/*
 * Checks the world's frame loop and the services attached to it: work posted for the next tick,
 * application pause and quit, and systems that run at fixed points of a frame. Most tests append
 * to a log while the world steps and compare the whole log, so a missing, repeated or misplaced
 * call fails. The last test stores many system types in one world and looks each up by type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/world/WorldSystem.h"
#include "tests/support/WorldFixture.h"

namespace {

using Engine::Component;

class WorldTest : public TestSupport::WorldFixture {};

TEST_F(WorldTest, PostedWorkFromAnotherThreadRunsOnTheNextTick) {
    std::vector<int> ran;
    std::thread worker([&] {
        // The number is captured by value, so each job keeps its own: 0, 1, 2. The vector is
        // captured by reference and is touched only when the jobs run.
        for (int i = 0; i < 3; ++i) GetWorld().Post([&ran, i] { ran.push_back(i); });
    });
    // Joining first means all three jobs are queued before the check below, which shows that
    // posting alone runs nothing.
    worker.join();
    EXPECT_TRUE(ran.empty());
    Step();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
}

TEST_F(WorldTest, PostedWorkThatThrowsIsLoggedAndTheRestRuns) {
    Engine::LogCapture capture;
    bool laterRan = false;
    // The throwing job is posted first on purpose: the later one runs only if the exception is
    // caught for each job and not around the whole queue.
    GetWorld().Post([] { throw std::runtime_error("worker result broken"); });
    GetWorld().Post([&] { laterRan = true; });
    Step();
    EXPECT_TRUE(laterRan);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "worker result broken"));
}

class AppEvents : public Component {
public:
    // Must be set right after the component is added, since the callbacks use it without a check.
    std::vector<std::string>* log = nullptr;
    void OnApplicationPause(bool paused) override { log->push_back(Name() + (paused ? ".pause" : ".resume")); }
    void OnApplicationQuit() override { log->push_back(Name() + ".quit"); }
};

TEST_F(WorldTest, PauseAndQuitReachEveryWokenComponentInCreationOrder) {
    std::vector<std::string> log;
    Create("A").AddComponent<AppEvents>().log = &log;
    Engine::GameObject& hidden = Create("B");
    hidden.AddComponent<AppEvents>().log = &log;
    hidden.SetActive(false);  // woken once: still told
    Engine::GameObject& never = Create("C");
    // The object is deactivated before it gets its component, so the component has never been
    // awake. "B" was deactivated after, and that order is the whole difference between them.
    never.SetActive(false);
    never.AddComponent<AppEvents>().log = &log;  // never woken: not told
    GetWorld().SetApplicationPaused(true);
    GetWorld().SetApplicationPaused(false);
    GetWorld().Quit();
    EXPECT_TRUE(GetWorld().IsQuitting());
    EXPECT_EQ(log, (std::vector<std::string>{"A.pause", "B.pause", "A.resume", "B.resume", "A.quit", "B.quit"}));
}

TEST_F(WorldTest, SystemsRunAtTheirPointsOfTheFrame) {
    struct Order {
        std::vector<std::string> log;
    };
    class Probe : public Component {
    public:
        Order* order = nullptr;
        void FixedUpdate() override { order->log.push_back("FixedUpdate"); }
        void Update() override { order->log.push_back("Update"); }
        void LateUpdate() override { order->log.push_back("LateUpdate"); }
    };
    class System : public Engine::WorldSystem {
    public:
        explicit System(Order* order) : m_order(order) {}
        void EarlyUpdate(Engine::World&) override { m_order->log.push_back("EarlyUpdate"); }
        void AfterFixedUpdate(Engine::World&) override { m_order->log.push_back("AfterFixedUpdate"); }
        void AfterLateUpdate(Engine::World&) override { m_order->log.push_back("AfterLateUpdate"); }

    private:
        Order* m_order;
    };
    Order order;
    System& system = GetWorld().AddSystem(std::make_unique<System>(&order));
    EXPECT_EQ(GetWorld().GetSystem<System>(), &system);
    Create("Probe").AddComponent<Probe>().order = &order;
    // One frame of 0.02 seconds gives exactly one fixed step here, so each entry appears once and
    // the list shows the order within a frame.
    Step(1, 0.02);
    EXPECT_EQ(order.log, (std::vector<std::string>{"EarlyUpdate", "FixedUpdate", "AfterFixedUpdate", "Update",
                                                   "LateUpdate", "AfterLateUpdate"}));
}

// Each number makes a distinct type, which gives the test as many system types as it needs without
// writing them out.
template <int N>
class NumberedSystem : public Engine::WorldSystem {};

template <int... N>
std::vector<Engine::WorldSystem*> FindAll(const Engine::World& world, std::integer_sequence<int, N...>) {
    // Elements of a braced list are evaluated left to right, so the results line up with the order
    // in which AddAll stored the systems.
    return {world.GetSystem<NumberedSystem<N>>()...};
}

template <int... N>
void AddAll(Engine::World& world, std::vector<Engine::WorldSystem*>& added, std::integer_sequence<int, N...>) {
    (added.push_back(&world.AddSystem(std::make_unique<NumberedSystem<N>>())), ...);
}

TEST_F(WorldTest, EverySystemIsFoundAsItsOwnTypeAlsoOnceLookedUpBefore) {
    // More systems than lookups are remembered for, some asked for before they exist.
    constexpr auto kCount = std::make_integer_sequence<int, 48>{};
    // This early miss must not be remembered as the answer: the same type is added below and has
    // to be found then.
    EXPECT_EQ(GetWorld().GetSystem<NumberedSystem<3>>(), nullptr);
    std::vector<Engine::WorldSystem*> added;
    AddAll(GetWorld(), added, kCount);
    // The second pass repeats each lookup once every type has been asked for, so an answer
    // remembered for one type but returned for another would show.
    for (int pass = 0; pass < 2; ++pass) EXPECT_EQ(FindAll(GetWorld(), kCount), added);
    // The sequence runs from 0 to 47, so type 48 was never added and must still give null after
    // all the successful lookups.
    EXPECT_EQ(GetWorld().GetSystem<NumberedSystem<48>>(), nullptr);
}

}  // namespace
