/*
 * Checks the life of component singletons: Instance returns the live one, adopts one already
 * loaded, or creates a named object for it, and Init runs once per instance. Three small
 * singletons cover the persistent case, the scene-bound case and one that requests another from
 * its own Init. Each test counts Init calls through shared statics, which are reset before it
 * starts.
 */
#include <gtest/gtest.h>

#include "core/singleton/MonoSingleton.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "tests/support/WorldFixture.h"

namespace {

// Init counts live in statics because the instances come and go with the worlds.
struct InitLog {
    static inline int bankInits = 0;
    static inline int screensInits = 0;
    static inline int flowInits = 0;
    static void Reset() { bankInits = screensInits = flowInits = 0; }
};

class TestBank : public ZBCore::MonoSingleton<TestBank> {
public:
    void Init() override { ++InitLog::bankInits; }
};

class TestLevelScreens : public ZBCore::MonoSingleton<TestLevelScreens> {
public:
    void Init() override { ++InitLog::screensInits; }
    // Keeps a created instance in the current scene, so it goes when that scene is unloaded.
    bool PerisistBetweenScenes() const override { return false; }
};

// Asks for the screens from its own Init, as a game manager does.
class TestFlow : public ZBCore::MonoSingleton<TestFlow> {
public:
    void Init() override {
        ++InitLog::flowInits;
        m_screens = TestLevelScreens::Instance();
    }
    TestLevelScreens* m_screens = nullptr;
};

class MonoSingletonTest : public TestSupport::WorldFixture {
protected:
    void SetUp() override { InitLog::Reset(); }
};

TEST_F(MonoSingletonTest, InstanceCreatesOneNamedObjectKeptAcrossLoadsAndInitsItOnce) {
    EXPECT_FALSE(TestBank::Exist());
    TestBank* bank = TestBank::Instance();
    ASSERT_NE(bank, nullptr);
    EXPECT_TRUE(TestBank::Exist());
    EXPECT_EQ(bank->Name(), "TestBank");
    // Marks an instance made on request; an adopted one has it false.
    EXPECT_TRUE(bank->isTemporaryInstance);
    EXPECT_TRUE(bank->GetGameObject().GetScene().IsPersistent());

    Step(3);
    EXPECT_EQ(TestBank::Instance(), bank);
    EXPECT_EQ(InitLog::bankInits, 1);
    EXPECT_EQ(GetWorld().FindObjectsOfType<TestBank>().size(), 1u);
}

TEST_F(MonoSingletonTest, AnInstanceThatDoesNotPersistStaysInItsScene) {
    // Gives the new singleton a scene to land in that can be unloaded afterwards.
    GetWorld().CreateScene("Stage");
    TestLevelScreens* screens = TestLevelScreens::Instance();
    ASSERT_NE(screens, nullptr);
    EXPECT_EQ(screens->GetGameObject().GetScene().Name(), "Stage");

    ASSERT_TRUE(GetWorld().UnloadScene("Stage"));
    Step();
    EXPECT_FALSE(TestLevelScreens::Exist());
}

TEST_F(MonoSingletonTest, AdoptsALoadedInstanceAndSkipsOneOnAnInactiveObject) {
    Engine::GameObject& parked = Create("Parked");
    // Must come before the component is added, or the component would wake and be adopted at once.
    parked.SetActive(false);
    parked.AddComponent<TestBank>();  // not awake yet: not a candidate

    Engine::GameObject& placed = Create("Managers");
    TestBank& bank = placed.AddComponent<TestBank>();
    EXPECT_EQ(InitLog::bankInits, 1);  // adopted when it woke

    EXPECT_EQ(TestBank::Instance(), &bank);
    EXPECT_FALSE(bank.isTemporaryInstance);
    EXPECT_EQ(InitLog::bankInits, 1);
}

TEST_F(MonoSingletonTest, InitAskingForAnotherSingletonAdoptsTheOneLaterInTheSameScene) {
    // The scene text names components by type, so both must be registered before it is loaded.
    Engine::RegisterComponent<TestFlow>("TestFlow");
    Engine::RegisterComponent<TestLevelScreens>("TestLevelScreens");
    LoadSceneJson(R"({"objects": [
        {"id": 1, "name": "Flow", "components": [{"type": "TestFlow"}]},
        {"id": 2, "name": "Screens", "components": [{"type": "TestLevelScreens"}]}
    ]})");

    // Flow comes first in the scene, so its Init asks for the screens before they have had their
    // own turn to wake. Instance must then find the loaded component instead of creating an
    // object.
    TestFlow* flow = TestFlow::Instance();
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(flow->m_screens, nullptr);
    EXPECT_EQ(flow->m_screens->Name(), "Screens");  // the scene's own, not a new one
    Step();
    EXPECT_EQ(GetWorld().FindObjectsOfType<TestLevelScreens>().size(), 1u);
    EXPECT_EQ(InitLog::flowInits, 1);
    // Adopted early by request and woken later by the scene, yet initialised only once.
    EXPECT_EQ(InitLog::screensInits, 1);
}

TEST_F(MonoSingletonTest, ASecondInstanceDestroysItselfAndLeavesItsObject) {
    TestBank* bank = TestBank::Instance();
    // Has to be capturing before the second component is added, since the warning is logged as it
    // wakes.
    Engine::LogCapture log;
    Engine::GameObject& other = Create("Other");
    other.AddComponent<TestBank>();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "a second"));

    Step();
    // Only the component is removed. Its object stays, as it may carry other things.
    EXPECT_EQ(other.GetComponent<TestBank>(), nullptr);
    EXPECT_NE(Find("Other"), nullptr);
    EXPECT_EQ(TestBank::Instance(), bank);
    EXPECT_EQ(InitLog::bankInits, 1);
}

TEST_F(MonoSingletonTest, ADestroyedInstanceIsForgottenAndAFreshOneIsMadeOnRequest) {
    Engine::Ref<TestBank> first = TestBank::Instance();
    Engine::Object::Destroy(&first->GetGameObject());
    // Destruction takes effect with the step, after which the reference reads false.
    Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(TestBank::Exist());

    TestBank* second = TestBank::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(Engine::Ref<TestBank>(second), first);
    // One Init for each of the two instances.
    EXPECT_EQ(InitLog::bankInits, 2);
}

TEST_F(MonoSingletonTest, WhileQuittingInstanceHandsOutWhatIsLiveAndCreatesNothing) {
    TestBank* bank = TestBank::Instance();
    // From here on a request returns an existing instance or null. TestFlow was never asked for
    // before, so nothing may be created for it.
    GetWorld().Quit();
    EXPECT_EQ(TestBank::Instance(), bank);
    EXPECT_EQ(TestFlow::Instance(), nullptr);
    EXPECT_TRUE(GetWorld().FindObjectsOfType<TestFlow>(true).empty());
}

// Runs after the others in any order: statics left by an earlier test's world must
// not leak into this one.
TEST_F(MonoSingletonTest, AFreshWorldStartsWithoutInstances) {
    EXPECT_FALSE(TestBank::Exist());
    EXPECT_FALSE(TestFlow::Exist());
    EXPECT_NE(TestBank::Instance(), nullptr);
    // Exactly one, from the request above, as SetUp cleared the counts of earlier tests.
    EXPECT_EQ(InitLog::bankInits, 1);
}

}  // namespace
