#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "tests/support/WorldFixture.h"

namespace {

using Engine::Component;
using Engine::GameObject;

// Records every hook as "<label>.<Hook>" and runs an optional action inside one hook.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>* log, std::string label) : m_log(log), m_label(std::move(label)) {}

    std::string onHook;  // hook name at which `action` runs once
    std::function<void(Recorder&)> action;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& hook) {
        m_log->push_back(m_label + "." + hook);
        if (hook == onHook && action) {
            auto run = std::move(action);
            action = nullptr;
            run(*this);
        }
    }
    std::vector<std::string>* m_log;
    std::string m_label;
};

using Log = std::vector<std::string>;

class LifecycleTest : public TestSupport::WorldFixture {
protected:
    // Frames of exactly one fixed step each, so every frame reads the same.
    void Frame() { Step(1, 0.02); }
    Log TakeLog() {
        Log taken;
        taken.swap(log);
        return taken;
    }

    Log log;  // the world's teardown (in TearDown) still writes to it
};

TEST_F(LifecycleTest, CreationRunsAwakeAndEnableAtOnceAndStartBeforeTheFirstUpdate) {
    GameObject& object = Create("A");
    object.AddComponent<Recorder>(&log, "a");
    EXPECT_EQ(TakeLog(), (Log{"a.Awake", "a.OnEnable"}));
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveCreationWaitsForActivationAndAwakeRunsOnce) {
    GameObject& object = Create("A");
    object.SetActive(false);
    object.AddComponent<Recorder>(&log, "a");
    Frame();
    EXPECT_TRUE(TakeLog().empty());
    object.SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"a.Awake", "a.OnEnable"}));
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"a.OnDisable", "a.OnEnable"}));
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ParentDeactivationWalksTheTreeParentFirst) {
    GameObject& parent = Create("P");
    GameObject& child = Create("C", &parent.GetTransform());
    GameObject& grandchild = Create("G", &child.GetTransform());
    parent.AddComponent<Recorder>(&log, "p");
    child.AddComponent<Recorder>(&log, "c");
    grandchild.AddComponent<Recorder>(&log, "g");
    Frame();
    TakeLog();

    parent.SetActive(false);
    EXPECT_EQ(TakeLog(), (Log{"p.OnDisable", "c.OnDisable", "g.OnDisable"}));
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    Frame();
    EXPECT_TRUE(TakeLog().empty());

    // A child switched off on its own stays off when the parent comes back.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"p.OnEnable"}));
    child.SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"c.OnEnable", "g.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButNeitherEnablesNorStartsUntilEnabled) {
    GameObject& object = Create("A");
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>(&log, "a");
    recorder.SetEnabled(false);
    object.SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"a.Awake"}));
    Frame();
    EXPECT_TRUE(TakeLog().empty());
    recorder.SetEnabled(true);
    EXPECT_EQ(TakeLog(), (Log{"a.OnEnable"}));
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartAndUpdateFromTheNextFrame) {
    GameObject& spawner = Create("S");
    auto& recorder = spawner.AddComponent<Recorder>(&log, "s");
    Frame();
    TakeLog();
    recorder.onHook = "Update";
    recorder.action = [this](Recorder&) { Create("N").AddComponent<Recorder>(&log, "n"); };
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"s.FixedUpdate", "s.Update", "n.Awake", "n.OnEnable", "s.LateUpdate"}));
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"n.Start", "s.FixedUpdate", "n.FixedUpdate", "s.Update", "n.Update", "s.LateUpdate",
                              "n.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyInsideUpdateSkipsTheRestOfTheFrameAndEndsChildrenFirst) {
    GameObject& parent = Create("P");
    GameObject& child = Create("C", &parent.GetTransform());
    auto& recorder = parent.AddComponent<Recorder>(&log, "p");
    child.AddComponent<Recorder>(&log, "c");
    GameObject& other = Create("O");
    other.AddComponent<Recorder>(&log, "o");
    Frame();
    TakeLog();

    recorder.onHook = "Update";
    recorder.action = [](Recorder& self) { Component::Destroy(&self.GetGameObject()); };
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"p.FixedUpdate", "c.FixedUpdate", "o.FixedUpdate", "p.Update", "o.Update", "o.LateUpdate",
                              "c.OnDisable", "p.OnDisable", "c.OnDestroy", "p.OnDestroy"}));
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"o.FixedUpdate", "o.Update", "o.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsOfOneObjectRunInTheOrderAdded) {
    GameObject& object = Create("A");
    object.AddComponent<Recorder>(&log, "first");
    object.AddComponent<Recorder>(&log, "second");
    object.SetActive(false);
    EXPECT_EQ(TakeLog(), (Log{"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable", "first.OnDisable",
                              "second.OnDisable"}));
}

TEST_F(LifecycleTest, OnDestroyOnlyForComponentsThatWoke) {
    GameObject& object = Create("A");
    object.SetActive(false);
    object.AddComponent<Recorder>(&log, "a");
    Component::Destroy(&object);
    Frame();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(LifecycleTest, HookExceptionIsLoggedAndTheFrameCarriesOn) {
    class Thrower : public Component {
    public:
        void Update() override { throw std::runtime_error("boom"); }
    };
    Engine::LogCapture capture;
    Create("Bad").AddComponent<Thrower>();
    Create("Good").AddComponent<Recorder>(&log, "good");
    TakeLog();
    Frame();
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "Update of \"Bad\""));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "boom"));
    EXPECT_EQ(TakeLog(), (Log{"good.Start", "good.FixedUpdate", "good.Update", "good.LateUpdate"}));
}

// The frame passes skip hooks a class leaves as Component has them; a hook declared by
// any class between Component and the one added still runs, and so does a component
// that only has some of the hooks.
class LateOnly : public Component {
public:
    explicit LateOnly(Log* log) : m_log(log) {}
    void LateUpdate() override { m_log->push_back("late.LateUpdate"); }

private:
    Log* m_log;
};

class InheritsItsHooks : public Recorder {
public:
    using Recorder::Recorder;
};

class Quiet : public Component {};

TEST_F(LifecycleTest, FrameHooksRunForEveryClassThatHasThemWhereverItDeclaresThem) {
    Create("Quiet").AddComponent<Quiet>();
    Create("Late").AddComponent<LateOnly>(&log);
    Create("Derived").AddComponent<InheritsItsHooks>(&log, "derived");
    TakeLog();
    Frame();
    EXPECT_EQ(TakeLog(),
              (Log{"derived.Start", "derived.FixedUpdate", "derived.Update", "late.LateUpdate", "derived.LateUpdate"}));
    // Destroyed ones leave the passes; the rest go on in creation order.
    Engine::Object::Destroy(Find("Late"));
    Frame();
    TakeLog();
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"derived.FixedUpdate", "derived.Update", "derived.LateUpdate"}));
}

}  // namespace
