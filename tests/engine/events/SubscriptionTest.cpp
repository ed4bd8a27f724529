// Scoped subscriptions: what Event::Add hands back, kept in a Subscription, removes
// its subscriber when the subscription goes, and only that one.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"

namespace {

using Engine::Event;
using Engine::Subscription;

struct Recorder {
    std::vector<std::string>* calls;
    std::string name;
    void OnText(const std::string& text) { calls->push_back(name + ":" + text); }
};

TEST(Subscription, RemovesItsSubscriberWhenItGoesOrIsReset) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"}, b{&calls, "b"};
    Event<const std::string&> event;
    Subscription keptB = event.Add(&b, &Recorder::OnText);
    {
        Subscription scopedA = event.Add(&a, &Recorder::OnText);
        EXPECT_TRUE(scopedA);
        event.Raise("1");
    }
    event.Raise("2");
    keptB.Reset();
    EXPECT_FALSE(keptB);
    event.Raise("3");
    keptB.Reset();  // twice is harmless
    EXPECT_EQ(calls, (std::vector<std::string>{"b:1", "a:1", "b:2"}));
    EXPECT_TRUE(event.Empty());
}

TEST(Subscription, AMoveTransfersTheSubscriberAndAnAssignmentDropsTheOldOne) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"}, b{&calls, "b"};
    Event<const std::string&> event;
    Subscription first = event.Add(&a, &Recorder::OnText);
    Subscription moved = std::move(first);
    EXPECT_FALSE(first);  // NOLINT(bugprone-use-after-move): empty is the point
    first.Reset();        // the moved-from one removes nothing
    event.Raise("1");

    std::optional<Subscription> later;
    later.emplace(std::move(moved));
    event.Raise("2");
    *later = event.Add(&b, &Recorder::OnText);  // a's entry goes, b's comes
    event.Raise("3");
    later.reset();
    event.Raise("4");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "a:2", "b:3"}));
    EXPECT_TRUE(event.Empty());
}

TEST(Subscription, TheSamePairAddedTwiceIsTwoEntriesEachRemovedOnce) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"};
    Event<const std::string&> event;
    Subscription one = event.Add(&a, &Recorder::OnText);
    Subscription two = event.Add(&a, &Recorder::OnText);
    event.Raise("both");
    one.Reset();
    EXPECT_EQ(event.Count(), 1u);
    event.Raise("one left");
    two.Reset();
    event.Raise("none");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:both", "a:both", "a:one left"}));

    // A plain Remove takes the last entry of the pair; the subscription that held it
    // then removes nothing, and the other entry stays.
    Subscription held = event.Add(&a, &Recorder::OnText);
    event.Add(&a, &Recorder::OnText);  // a plain Add: the Connection is dropped
    event.Remove(&a, &Recorder::OnText);
    held.Reset();
    EXPECT_EQ(event.Count(), 0u) << "held's own entry went with its Reset";
    event.Add(&a, &Recorder::OnText);
    Subscription second = event.Add(&a, &Recorder::OnText);
    event.Remove(&a, &Recorder::OnText);  // removes second's entry (the last)
    second.Reset();
    EXPECT_EQ(event.Count(), 1u) << "the plain Add's entry stays";
    event.Clear();
}

TEST(Subscription, ADroppedConnectionKeepsThePlainAddRemovePairing) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"};
    Event<const std::string&> event;
    event.Add(&a, &Recorder::OnText);
    event.Raise("kept");
    Subscription released = event.Add(&a, &Recorder::OnText);
    static_cast<void>(released.Release());
    EXPECT_FALSE(released);
    EXPECT_EQ(event.Count(), 2u) << "a released subscriber stays";
    event.Remove(&a, &Recorder::OnText);
    event.Remove(&a, &Recorder::OnText);
    event.Raise("gone");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:kept"}));
}

// A subscriber destroyed by an earlier handler of the same raise is not called by the
// rest of that raise (under AddressSanitizer a call would be a use after free), while
// a plain Remove keeps the snapshot rule: the change applies to the next raise.
TEST(Subscription, ASubscriberDestroyedWhileTheEventRaisesIsNotCalledAgain) {
    struct Listener {
        int* calls;
        Subscription subscription;
        void OnRaise() { ++*calls; }
    };
    Event<> event;
    int calls = 0;
    auto listener = std::make_unique<Listener>(Listener{&calls, {}});
    int killer = 0;
    event.Add(&killer, [&] { listener.reset(); });
    listener->subscription = event.Add(listener.get(), &Listener::OnRaise);
    event.Raise();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(event.Count(), 1u);

    // A handler that resets its own subscription finishes; the next raise skips it.
    Subscription self;
    int selfCalls = 0;
    int owner = 0;
    self = event.Add(&owner, [&] {
        ++selfCalls;
        self.Reset();
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(selfCalls, 1);

    // The plain pair: removed during the raise, still called by that raise.
    std::vector<std::string> laterCalls;
    Recorder later{&laterCalls, "later"};
    Event<const std::string&> text;
    int remover = 0;
    text.Add(&remover, [&](const std::string&) { text.Remove(&later, &Recorder::OnText); });
    text.Add(&later, &Recorder::OnText);
    text.Raise("x");
    text.Raise("y");
    EXPECT_EQ(laterCalls, (std::vector<std::string>{"later:x"}));
}

// A subscription may outlive a non-static event (a member of a destroyed object):
// its Reset then finds the event gone and does nothing.
TEST(Subscription, OutlivingItsEventIsSafe) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"};
    Subscription outliving;
    Subscription moved;
    {
        Event<const std::string&> event;
        outliving = event.Add(&a, &Recorder::OnText);
        moved = event.Add(&a, &Recorder::OnText);
        event.Raise("while alive");
    }
    Subscription taken = std::move(moved);
    outliving.Reset();
    EXPECT_FALSE(outliving);
    // `taken` goes at the end of the test, after its event.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:while alive", "a:while alive"}));
}

TEST(Subscription, FreeFunctionsAndOwnedCallablesAreScopedToo) {
    static int s_calls = 0;
    s_calls = 0;
    Event<int> event;
    int seen = 0;
    {
        Subscription function = event.Add(+[](int value) { s_calls += value; });
        Subscription callable = event.Add(&seen, [&](int value) { seen += value; });
        event.Raise(2);
    }
    event.Raise(5);
    EXPECT_EQ(s_calls, 2);
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(event.Empty());
}

// Subscriptions made and dropped on other threads while one thread raises: every
// raise walks a whole snapshot, nothing is freed under it (AddressSanitizer and
// ThreadSanitizer watch), and every subscriber is gone at the end. A call already
// running elsewhere may finish after a Reset, so the targets outlive the raiser.
TEST(Subscription, SubscribingAndResettingFromOtherThreadsWhileRaising) {
    struct Counter {
        std::atomic<int> calls{0};
        void OnRaise(int value) { calls += value; }
    };
    Event<int> event;
    Counter counters[3];
    std::atomic<bool> stop{false};
    std::thread raiser([&] {
        while (!stop.load()) event.Raise(1);
    });
    std::vector<std::thread> workers;
    for (Counter& counter : counters) {
        workers.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                Subscription subscription = event.Add(&counter, &Counter::OnRaise);
                Subscription moved = std::move(subscription);
                if (i % 2 == 0) moved.Reset();
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    stop = true;
    raiser.join();
    EXPECT_TRUE(event.Empty()) << "a subscriber was left behind";
}

}  // namespace
