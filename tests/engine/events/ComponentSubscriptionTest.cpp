// Components that hold their subscriptions as members: a destroyed component's handler
// is never called, neither after its destruction nor by a raise later in the same
// destruction pass, and an event that is a member of another component may go first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "tests/support/WorldFixture.h"

namespace {

using Engine::Component;
using Engine::Event;
using Engine::Subscription;

Event<int> s_hub;  // a hub that lives for the process, as the game's do

class Listener : public Component {
public:
    std::vector<int>* heard = nullptr;
    void Awake() override { m_onHub = s_hub.Add(this, &Listener::OnHub); }
    void OnHub(int value) { heard->push_back(value); }

private:
    Subscription m_onHub;
};

// Raises the hub as it is destroyed.
class RaisesOnDestroy : public Component {
public:
    int value = 0;
    void OnDestroy() override { s_hub.Raise(value); }
};

// Listens only while enabled.
class EnabledListener : public Component {
public:
    std::vector<int>* heard = nullptr;
    void OnEnable() override { m_onHub = s_hub.Add(this, &EnabledListener::OnHub); }
    void OnDisable() override { m_onHub.Reset(); }
    void OnHub(int value) { heard->push_back(value); }

private:
    Subscription m_onHub;
};

// A component with an event of its own, and one that listens to it.
class Source : public Component {
public:
    Event<> changed;
};
class SourceListener : public Component {
public:
    int heard = 0;
    void Listen(Source& source) { m_onChanged = source.changed.Add(this, &SourceListener::OnChanged); }
    void OnChanged() { ++heard; }

private:
    Subscription m_onChanged;
};

class ComponentSubscriptionTest : public TestSupport::WorldFixture {
protected:
    void TearDown() override {
        WorldFixture::TearDown();
        s_hub.Clear();
    }
    std::vector<int> heard;
};

TEST_F(ComponentSubscriptionTest, ADestroyedComponentsHandlerIsNeverCalled) {
    Engine::GameObject& object = Create("Listener");
    object.AddComponent<Listener>().heard = &heard;
    s_hub.Raise(1);
    Engine::Object::Destroy(&object);
    s_hub.Raise(2);  // destruction waits for the end of the frame: still listening
    Step();
    s_hub.Raise(3);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_TRUE(s_hub.Empty()) << "the member subscription went with the component";
}

TEST_F(ComponentSubscriptionTest, ARaiseLaterInTheSameDestructionPassSkipsIt) {
    // Components are destroyed in the order they were added: the listener's OnDestroy
    // has run when the raiser's raises, though its memory (and member) are still there.
    Engine::GameObject& object = Create("Both");
    object.AddComponent<Listener>().heard = &heard;
    object.AddComponent<RaisesOnDestroy>().value = 7;
    // A listener on another object that is not destroyed still hears it.
    std::vector<int> survivor;
    Create("Survivor").AddComponent<Listener>().heard = &survivor;
    Engine::Object::Destroy(&object);
    Step();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(survivor, (std::vector<int>{7}));
}

TEST_F(ComponentSubscriptionTest, AListenerResetInOnDisableHearsOnlyWhileEnabled) {
    Engine::GameObject& object = Create("Enabled");
    auto& listener = object.AddComponent<EnabledListener>();
    listener.heard = &heard;
    s_hub.Raise(1);
    listener.SetEnabled(false);
    s_hub.Raise(2);
    object.SetActive(true);
    listener.SetEnabled(true);
    s_hub.Raise(3);
    object.SetActive(false);
    s_hub.Raise(4);
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
}

TEST_F(ComponentSubscriptionTest, AnEventOnAComponentDestroyedFirstLeavesTheSubscriptionHarmless) {
    Engine::GameObject& sourceObject = Create("Source");
    Source& source = sourceObject.AddComponent<Source>();
    Engine::GameObject& listenerObject = Create("Listener");
    SourceListener& listener = listenerObject.AddComponent<SourceListener>();
    listener.Listen(source);
    source.changed.Raise();
    Engine::Object::Destroy(&sourceObject);
    Step();
    EXPECT_EQ(listener.heard, 1);
    // The listener goes after its event: its subscription finds the event gone
    // (AddressSanitizer would report a use after free otherwise).
    Engine::Object::Destroy(&listenerObject);
    Step();
}

}  // namespace
