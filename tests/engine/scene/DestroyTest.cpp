/*
 * Checks that destruction is deferred: Destroy marks an object or component, and the world frees
 * it in a step at the end of a frame. The tests look at their targets between the request and
 * Step, and again afterwards. They do so through Ref, which reads empty once its target is gone,
 * whereas a plain reference would dangle. The last test ends a world of its own to count the hooks
 * of a teardown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "tests/support/WorldFixture.h"

namespace {

using Engine::Component;
using Engine::GameObject;
using Engine::Ref;

class Marker : public Component {};

class Sensor : public Component {
public:
    ~Sensor() override = default;
};

// An interface a component may implement, held through Ref<ITarget>.
class ITarget {
public:
    virtual ~ITarget() = default;
    virtual int Value() const = 0;
};

class Target : public Component, public ITarget {
public:
    int Value() const override { return 7; }
};

// Runs an action from its destruction hook.
class Watcher : public Component {
public:
    Ref<GameObject> watched;
    std::function<void()> onDestroy;
    void OnDestroy() override {
        if (onDestroy) onDestroy();
    }
};

class DestroyTest : public TestSupport::WorldFixture {};

TEST_F(DestroyTest, RefsStayValidUntilTheEndOfTheFrameThenReadEmpty) {
    GameObject& parent = Create("Parent");
    GameObject& child = Create("Child", &parent.GetTransform());
    Ref<GameObject> parentRef(parent);
    Ref<Engine::Transform> childTransform(child.GetTransform());
    Ref<Marker> marker(child.AddComponent<Marker>());
    // The cast selects the ITarget part of the component, whose address may differ from that of
    // its Component part. The Ref must still notice when the component goes.
    Ref<ITarget> target(static_cast<ITarget*>(&parent.AddComponent<Target>()));

    // Just the parent is named. Its child goes with it, along with the child's Transform and
    // Marker.
    Component::Destroy(&parent);
    EXPECT_TRUE(parent.IsDestroyRequested());
    EXPECT_TRUE(parentRef && childTransform && marker && target) << "destruction waits for the end of the frame";
    EXPECT_EQ(target->Value(), 7);

    Step();
    // From here parent and child are dangling references, so just the Refs may be read.
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childTransform);
    EXPECT_FALSE(marker);
    EXPECT_FALSE(target);
    EXPECT_EQ(parentRef.Get(), nullptr);
    EXPECT_TRUE(parentRef == nullptr);
}

TEST_F(DestroyTest, DestroyingAComponentLeavesItsObject) {
    GameObject& object = Create("Object");
    Ref<Marker> marker(object.AddComponent<Marker>());
    object.AddComponent<Sensor>();
    Component::Destroy(marker.Get());
    Component::Destroy(marker.Get());  // asked twice: still one destruction
    Step();
    EXPECT_FALSE(marker);
    // The remaining one is the Sensor. The object's Transform is not included in this count.
    EXPECT_EQ(object.ComponentCount(), 1u);
    EXPECT_NE(object.GetComponent<Sensor>(), nullptr);
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
}

TEST_F(DestroyTest, DestructionHooksStillSeeOtherObjectsDestroyedInTheSameStep) {
    GameObject& partner = Create("Partner");
    GameObject& object = Create("Object");
    Watcher& watcher = object.AddComponent<Watcher>();
    watcher.watched = Ref<GameObject>(partner);
    bool seen = false;
    // The reference to watcher is still good when this runs, because a component is freed after
    // its own OnDestroy.
    watcher.onDestroy = [&] { seen = static_cast<bool>(watcher.watched); };
    // The partner's request comes first, so its hooks run first; it is freed only
    // after every hook of the step.
    Component::Destroy(&partner);
    Component::Destroy(&object);
    Step();
    EXPECT_TRUE(seen);
}

TEST_F(DestroyTest, DelayedDestroyWaitsForGameTime) {
    GameObject& object = Create("Effect");
    Ref<GameObject> ref(object);
    Component::Destroy(&object, 0.5f);
    // Step without a frame length runs frames of 1/60 s, so the delay of 0.5 s takes 30 of them.
    Step(29);  // 29/60 s
    EXPECT_TRUE(ref);
    Step(1);  // 30/60 s: due in this frame's destruction step
    EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, ChildAddedToADoomedParentGoesWithIt) {
    GameObject& parent = Create("Parent");
    Component::Destroy(&parent);
    // The child arrives after the request, so settling which children go at the moment of the
    // Destroy call would miss it.
    Ref<GameObject> late(Create("Late", &parent.GetTransform()));
    Step();
    EXPECT_FALSE(late);
}

TEST_F(DestroyTest, FindSkipsInactiveUnlessAskedAndDestroyedForGood) {
    GameObject& active = Create("Active");
    active.AddComponent<Marker>();
    GameObject& hidden = Create("Hidden");
    hidden.AddComponent<Marker>();
    hidden.SetActive(false);
    EXPECT_EQ(Engine::Object::FindObjectsOfType<Marker>().size(), 1u);
    // Passing true includes inactive objects, which adds the Marker on Hidden.
    EXPECT_EQ(Engine::Object::FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(Engine::Object::FindObjectOfType<Marker>(), active.GetComponent<Marker>());
    Component::Destroy(&active);
    Step();
    EXPECT_EQ(Engine::Object::FindObjectOfType<Marker>(), nullptr);
    // Even the search that includes inactive objects no longer finds the destroyed one and returns
    // the Marker on Hidden.
    EXPECT_EQ(Engine::Object::FindObjectOfType<Marker>(true), hidden.GetComponent<Marker>());
}

// The world's own teardown, in a world of its own that the test ends.
TEST(WorldTeardown, EndsEverythingOnce) {
    // Declared outside the world's scope, since the hooks still write to it while the world is
    // being torn down.
    struct Counts {
        int disabled = 0;
        int destroyed = 0;
    } counts;
    class Counted : public Component {
    public:
        Counts* counts = nullptr;
        void OnDisable() override { ++counts->disabled; }
        void OnDestroy() override { ++counts->destroyed; }
    };
    {
        TestSupport::TestWorld world;
        for (int i = 0; i < 3; ++i) world.Create("Object").AddComponent<Counted>().counts = &counts;
        GameObject& kept = world.Create("Kept");
        kept.AddComponent<Counted>().counts = &counts;
        // Surviving a scene load does not exempt an object from the end of the world, so it counts
        // below as well.
        Engine::Object::DontDestroyOnLoad(&kept);
        world.Step();
        EXPECT_EQ(counts.disabled, 0);
    }
    // Three objects plus the kept one make four, and an exact count also rules out a hook that
    // runs twice.
    EXPECT_EQ(counts.disabled, 4);
    EXPECT_EQ(counts.destroyed, 4);
}

}  // namespace
