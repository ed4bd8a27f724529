/*
 * Pins down the order in which the world calls component hooks, and what happens when hooks
 * create, switch, destroy or throw in the middle of a pass. A Recorder writes each hook to the
 * fixture's log and can run one action from inside a chosen hook, which lets a test change the
 * world during a pass. Tests run a frame first to get Start out of the way, empty the log, and
 * then compare complete frames. Start comes first in a frame, then the FixedUpdate, Update and
 * LateUpdate passes, and destruction comes last.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
        // The entry is written before the action runs, so whatever the action causes appears
        // behind the hook that caused it.
        m_log->push_back(m_label + "." + hook);
        if (hook == onHook && action) {
            // The action is moved out and cleared before it runs, so it happens once and may set a
            // new one. A moved-from function is not guaranteed to be empty, hence the explicit
            // nullptr. onHook keeps its value, but without an action it has no effect.
            auto run = std::move(action);
            action = nullptr;
            run(*this);
        }
    }
    // Not owned. It is written to as late as the OnDestroy hook, so the log has to outlive the
    // component.
    std::vector<std::string>* m_log;
    std::string m_label;
};

using Log = std::vector<std::string>;

class LifecycleTest : public TestSupport::WorldFixture {
protected:
    // Frames of exactly one fixed step each, so every frame reads the same.
    void Frame() { Step(1, 0.02); }
    // Swapping leaves the log empty, so successive checks do not overlap. Some tests call it just
    // to drop entries they do not care about.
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
    // Both hooks run inside AddComponent, before any frame.
    EXPECT_EQ(TakeLog(), (Log{"a.Awake", "a.OnEnable"}));
    Frame();
    // Start precedes even the first FixedUpdate, and the next frame shows that it is not repeated.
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
    // Awake is not repeated on the second activation. Start has not run yet, and going off and on
    // again does not lose it: it comes with the next frame.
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
    // One call on the parent reaches the whole tree from the top down. The child's own flag stays
    // set, and its inactive state comes from the parent.
    EXPECT_EQ(TakeLog(), (Log{"p.OnDisable", "c.OnDisable", "g.OnDisable"}));
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    Frame();
    EXPECT_TRUE(TakeLog().empty());

    // A child switched off on its own stays off when the parent comes back.
    child.SetActive(false);
    parent.SetActive(true);
    // The grandchild's own flag is still on, but the child above it is off, so just the parent is
    // enabled. Switching the child on then brings both back.
    EXPECT_EQ(TakeLog(), (Log{"p.OnEnable"}));
    child.SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"c.OnEnable", "g.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButNeitherEnablesNorStartsUntilEnabled) {
    GameObject& object = Create("A");
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>(&log, "a");
    // Set while the object is inactive, so the component is already disabled when it wakes. Awake
    // depends on the object being active, while OnEnable and Start also need the component
    // enabled.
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
    // The new component wakes at once but gets neither Update nor LateUpdate in this frame,
    // although LateUpdate has not begun when it is created.
    EXPECT_EQ(TakeLog(), (Log{"s.FixedUpdate", "s.Update", "n.Awake", "n.OnEnable", "s.LateUpdate"}));
    Frame();
    // Start of the new component comes before the first FixedUpdate of the frame, even that of the
    // older one. Within a pass the older component goes first.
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
    // The reference to self stays good for the rest of the hook, since the object is freed at the
    // end of the frame.
    recorder.action = [](Recorder& self) { Component::Destroy(&self.GetGameObject()); };
    Frame();
    // The child comes after its parent in the Update pass and is skipped too, because the parent's
    // request covers it. OnDisable runs for both before the first OnDestroy, the child first each
    // time, which is the reverse of the order on deactivation.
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
    // Switching off follows the order of adding as well and does not run backwards.
    EXPECT_EQ(TakeLog(), (Log{"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable", "first.OnDisable",
                              "second.OnDisable"}));
}

TEST_F(LifecycleTest, OnDestroyOnlyForComponentsThatWoke) {
    GameObject& object = Create("A");
    object.SetActive(false);
    object.AddComponent<Recorder>(&log, "a");
    Component::Destroy(&object);
    Frame();
    // Not even OnDisable is called, since a component that did not wake was not enabled either.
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
    // Drops the Awake and OnEnable entries, so the comparison below holds the frame alone.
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

// Declares no hook itself. A check for hooks that looked just at the added class would take it for
// one without any.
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
    // Late was created before Derived and so goes first in the LateUpdate pass. It has no entry in
    // the other two.
    EXPECT_EQ(TakeLog(),
              (Log{"derived.Start", "derived.FixedUpdate", "derived.Update", "late.LateUpdate", "derived.LateUpdate"}));
    // Destroyed ones leave the passes; the rest go on in creation order.
    Engine::Object::Destroy(Find("Late"));
    // The destruction takes place in this frame, so its log is dropped and the following frame is
    // the one compared.
    Frame();
    TakeLog();
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"derived.FixedUpdate", "derived.Update", "derived.LateUpdate"}));
}

// Each per-frame hook walks a list of its own; what hooks do to the components later
// in that list must show in the same pass, as it did when one list held them all.
TEST_F(LifecycleTest, ChangesMadeDuringAPassShowInThatPass) {
    // The three are created in the order in which the passes visit them, so a change made by m
    // hits one component already passed and one still to come.
    auto& a = Create("A").AddComponent<Recorder>(&log, "a");
    auto& m = Create("M").AddComponent<Recorder>(&log, "m");
    auto& z = Create("Z").AddComponent<Recorder>(&log, "z");
    Frame();
    TakeLog();

    m.onHook = "Update";
    m.action = [&](Recorder&) { z.SetEnabled(false); };
    Frame();
    // z had its FixedUpdate before it was disabled. It then misses both Update and LateUpdate of
    // the same frame.
    EXPECT_EQ(TakeLog(), (Log{"a.FixedUpdate", "m.FixedUpdate", "z.FixedUpdate", "a.Update", "m.Update", "z.OnDisable",
                              "a.LateUpdate", "m.LateUpdate"}));

    m.onHook = "Update";
    m.action = [&](Recorder&) { z.SetEnabled(true); };
    Frame();
    // z was still disabled in the FixedUpdate pass but is enabled before its turn in Update. Start
    // is missing because it ran in the first frame, and enabling again does not repeat it.
    EXPECT_EQ(TakeLog(), (Log{"a.FixedUpdate", "m.FixedUpdate", "a.Update", "m.Update", "z.OnEnable", "z.Update",
                              "a.LateUpdate", "m.LateUpdate", "z.LateUpdate"}));

    // Deactivated and reactivated within one pass: still updated in it.
    a.onHook = "Update";
    a.action = [&](Recorder&) {
        z.GetGameObject().SetActive(false);
        z.GetGameObject().SetActive(true);
    };
    Frame();
    // z.Update appears exactly once: leaving and rejoining in the middle of a pass must neither
    // drop its turn nor give it two.
    EXPECT_EQ(TakeLog(), (Log{"a.FixedUpdate", "m.FixedUpdate", "z.FixedUpdate", "a.Update", "z.OnDisable",
                              "z.OnEnable", "m.Update", "z.Update", "a.LateUpdate", "m.LateUpdate", "z.LateUpdate"}));

    a.onHook = "FixedUpdate";
    a.action = [&](Recorder&) { Component::Destroy(&m); };
    Frame();
    // The request comes before m's turn in the first pass, so m gets no frame hook at all, just
    // the two closing hooks at the end. From here m is a dangling reference.
    EXPECT_EQ(TakeLog(), (Log{"a.FixedUpdate", "z.FixedUpdate", "a.Update", "z.Update", "a.LateUpdate", "z.LateUpdate",
                              "m.OnDisable", "m.OnDestroy"}));
    Frame();
    EXPECT_EQ(TakeLog(),
              (Log{"a.FixedUpdate", "z.FixedUpdate", "a.Update", "z.Update", "a.LateUpdate", "z.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentDestroyedInItsOwnUpdateMissesOnlyWhatComesAfter) {
    GameObject& object = Create("A");
    auto& first = object.AddComponent<Recorder>(&log, "first");
    object.AddComponent<Recorder>(&log, "second");
    Frame();
    TakeLog();
    first.onHook = "Update";
    first.action = [](Recorder& self) { Component::Destroy(&self); };
    Frame();
    // The request names the component and not its object, so second carries on. The first one
    // finishes the Update it is in and misses LateUpdate.
    EXPECT_EQ(TakeLog(), (Log{"first.FixedUpdate", "second.FixedUpdate", "first.Update", "second.Update",
                              "second.LateUpdate", "first.OnDisable", "first.OnDestroy"}));
    // A component added to the same object afterwards joins the passes behind the rest.
    object.AddComponent<Recorder>(&log, "third");
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"third.Awake", "third.OnEnable", "third.Start", "second.FixedUpdate", "third.FixedUpdate",
                              "second.Update", "third.Update", "second.LateUpdate", "third.LateUpdate"}));
}

TEST_F(LifecycleTest, ManyComponentsAddedDuringAPassRunFromTheNextFrame) {
    auto& spawner = Create("S").AddComponent<Recorder>(&log, "s");
    Frame();
    TakeLog();
    constexpr int kAdded = 300;  // enough to make each hook's list grow while it is walked
    spawner.onHook = "Update";
    spawner.action = [this](Recorder& self) {
        // Adding wakes each component at once, so hooks run and lists grow while the Update pass
        // is still being walked. The walk must not rely on positions in memory that growing can
        // move.
        for (int i = 0; i < kAdded; ++i) self.GetGameObject().AddComponent<Recorder>(&log, "n");
    };
    Frame();
    // The log holds Awake and OnEnable of the new components by now, but the pass under way must
    // not reach them.
    EXPECT_EQ(std::count(log.begin(), log.end(), "n.Update"), 0);
    TakeLog();
    Frame();
    // An exact count shows both that none was lost while the lists grew and that none was entered
    // twice.
    EXPECT_EQ(std::count(log.begin(), log.end(), "n.Update"), kAdded);
    EXPECT_EQ(std::count(log.begin(), log.end(), "n.LateUpdate"), kAdded);
}

// Destroying many at once packs the lists; components destroyed after that must still
// leave every pass, and the rest keep their order.
TEST_F(LifecycleTest, PassesKeepCreationOrderAcrossPackingTheLists) {
    std::vector<Recorder*> recorders;
    for (int i = 0; i < 200; ++i) {
        // The label is the creation index, so the order of the log lines can be compared with the
        // order of creation.
        recorders.push_back(&Create("R").AddComponent<Recorder>(&log, std::to_string(i)));
    }
    // Removes the 100 components with even numbers in a single frame. Their pointers in the vector
    // dangle after it, so just the odd ones may be used.
    for (int i = 0; i < 200; i += 2) Component::Destroy(recorders[static_cast<std::size_t>(i)]);
    Frame();
    // An odd index from the middle, so the component survived the first round and its place in the
    // lists may have moved since.
    Component::Destroy(recorders[101]);
    Frame();
    TakeLog();
    Frame();
    Log updates;
    for (const std::string& line : TakeLog()) {
        // The leading dot matters: without it the FixedUpdate and LateUpdate lines would match
        // too.
        if (line.ends_with(".Update")) updates.push_back(line);
    }
    Log expected;
    for (int i = 1; i < 200; i += 2) {
        // Leaves 99 names, the 100 odd numbers without 101, in rising order.
        if (i != 101) expected.push_back(std::to_string(i) + ".Update");
    }
    EXPECT_EQ(updates, expected);
}

// A throw in any per-frame hook is logged under that hook's name; the rest of the pass
// runs, and the thrower is called again next frame.
TEST_F(LifecycleTest, AThrowInAnyFrameHookSkipsOnlyThatCall) {
    class Thrower : public Component {
    public:
        explicit Thrower(std::string hook) : m_hook(std::move(hook)) {}
        int calls = 0;
        void FixedUpdate() override { Maybe("FixedUpdate"); }
        void Update() override { Maybe("Update"); }
        void LateUpdate() override { Maybe("LateUpdate"); }

    private:
        void Maybe(const std::string& hook) {
            // Just the hook under test throws, so the other two passes run normally for this
            // component.
            if (hook != m_hook) return;
            ++calls;
            // Odd calls throw a standard exception and even calls a plain int. Two frames
            // therefore go through both kinds of handling, and the second also shows that the
            // component is still being called.
            if (calls % 2 == 1) throw std::runtime_error("boom " + hook);
            throw 7;  // not a std::exception
        }
        std::string m_hook;
    };
    for (const std::string hook : {"FixedUpdate", "Update", "LateUpdate"}) {
        SCOPED_TRACE(hook);
        // A fresh capture for each hook name keeps errors from an earlier round from satisfying
        // the checks of this one.
        Engine::LogCapture capture;
        Create("Before").AddComponent<Recorder>(&log, "before");
        auto& thrower = Create("Bad").AddComponent<Thrower>(hook);
        Create("After").AddComponent<Recorder>(&log, "after");
        Frame();
        Frame();
        EXPECT_EQ(thrower.calls, 2);
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, hook + " of \"Bad\""));
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "boom " + hook));
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "non-standard exception"));
        // The component behind the thrower is reached in both frames, so neither kind of exception
        // ends the pass.
        EXPECT_EQ(std::count(log.begin(), log.end(), "after." + hook), 2);
        // Removes the three objects and empties the log, so the next round finds its own objects
        // by name and starts counting from zero.
        for (const char* name : {"Before", "Bad", "After"}) Component::Destroy(Find(name));
        Frame();
        TakeLog();
    }
}

}  // namespace
