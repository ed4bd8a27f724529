/*
 * Checks the order and identity rules of Engine::Event by recording calls in a vector and
 * comparing the whole sequence. A subscriber is a target with a member function, or an owner
 * address with a callable; Remove matches the pair, RemoveAll the owner. Raise follows the order
 * of the Add calls and works from the subscribers present when it began. Targets are held by
 * address, so they must outlive the raises.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/Event.h"

namespace {

struct Recorder {
    std::vector<std::string>* calls;
    std::string name;
    void OnText(const std::string& text) { calls->push_back(name + ":" + text); }
    void OnOther(const std::string& text) { calls->push_back(name + "/other:" + text); }
};

TEST(Event, RaisesInSubscriptionOrderWithArguments) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"}, b{&calls, "b"};
    Engine::Event<const std::string&> event;
    event.Add(&b, &Recorder::OnText);
    event.Add(&a, &Recorder::OnText);
    event.Raise("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"b:x", "a:x"}));
}

TEST(Event, EqualityNeedsTargetAndMember) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"}, b{&calls, "b"};
    Engine::Event<const std::string&> event;
    event.Add(&a, &Recorder::OnText);
    event.Add(&a, &Recorder::OnOther);
    event.Add(&b, &Recorder::OnText);
    event.Remove(&a, &Recorder::OnText);   // only this pair goes
    event.Remove(&b, &Recorder::OnOther);  // never added: nothing changes
    event.Raise("y");
    EXPECT_EQ(calls, (std::vector<std::string>{"a/other:y", "b:y"}));
}

TEST(Event, DuplicateRunsTwiceAndOneRemoveLeavesOne) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"};
    Engine::Event<const std::string&> event;
    event.Add(&a, &Recorder::OnText);
    event.Add(&a, &Recorder::OnText);
    event.Raise("1");
    event.Remove(&a, &Recorder::OnText);
    event.Raise("2");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "a:1", "a:2"}));
}

TEST(Event, ChangesDuringARaiseApplyToTheNextRaise) {
    Engine::Event<> event;
    std::vector<int> calls;
    int owner = 0;
    // The first raise records 1, then still reaches the third handler, giving 1, 3. The handler
    // added meanwhile joins at the end, so the second raise gives 3, 2. The three owner addresses
    // differ, so RemoveAll takes out this handler alone.
    event.Add(&owner, [&] {
        calls.push_back(1);
        event.RemoveAll(&owner);
        event.Add(&calls, [&] { calls.push_back(2); });
    });
    event.Add(&event, [&] { calls.push_back(3); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 3, 2}));
}

TEST(Event, NestedRaiseRunsToCompletionFirst) {
    Engine::Event<> outer;
    Engine::Event<> inner;
    std::vector<std::string> calls;
    int key = 0;
    outer.Add(&key, [&] {
        calls.push_back("outer1");
        inner.Raise();
    });
    outer.Add(&calls, [&] { calls.push_back("outer2"); });
    inner.Add(&key, [&] { calls.push_back("inner"); });
    outer.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer1", "inner", "outer2"}));
}

}  // namespace
