// Subscribing and unsubscribing from other threads while the main thread raises.
// The tsan preset runs this under ThreadSanitizer, the dev preset under
// AddressSanitizer: a snapshot freed while a raise still walks it shows in one or
// the other.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/events/Event.h"

namespace {

struct Counter {
    std::atomic<int>* calls;
    void OnRaise(int) { calls->fetch_add(1); }
};

void CountFree(int) {}

TEST(EventThreads, ChurnOnOtherThreadsNeverDropsAStableSubscriber) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    Engine::Event<int> event;
    std::atomic<int> stableCalls{0};
    Counter stable{&stableCalls};
    event.Add(&stable, &Counter::OnRaise);

    std::atomic<int> churnCalls{0};
    std::vector<Counter> churners(kThreads, Counter{&churnCalls});
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            const void* owner = &churners[t];
            for (int round = 0; round < kRounds; ++round) {
                // All three ways in and out: member, free function, owner-keyed callable.
                event.Add(&churners[t], &Counter::OnRaise);
                event.Add(&CountFree);
                event.Add(owner, [&churnCalls](int) { churnCalls.fetch_add(1); });
                event.Remove(&churners[t], &Counter::OnRaise);
                event.Remove(&CountFree);
                event.RemoveAll(owner);
            }
            running.fetch_sub(1);
        });
    }

    // Every raise reaches the stable subscriber exactly once.
    int raises = 0;
    int missed = 0;
    while (running.load() > 0 || raises == 0) {
        const int before = stableCalls.load();
        event.Raise(raises);
        ++raises;
        if (stableCalls.load() - before != 1 || event.Count() == 0) ++missed;
    }
    for (std::thread& thread : threads) thread.join();

    EXPECT_EQ(missed, 0);
    EXPECT_EQ(event.Count(), 1u);
    event.Raise(0);
    EXPECT_EQ(stableCalls.load(), raises + 1);
    event.Remove(&stable, &Counter::OnRaise);
    EXPECT_TRUE(event.Empty());
}

}  // namespace
