// Cost of raising a gameplay event with ten member-function subscribers, against
// the same ten calls made directly. The handlers are kept out of line in both
// cases, so the difference is the event's own dispatch.

#include <benchmark/benchmark.h>

#include <array>

#include "game/events/GameplayEvents.h"

namespace {

using ZBGameplay::GameplayEvents;

// Sizes the listener arrays of the raised and the direct benchmarks alike; both sides must make
// the same number of handler calls for their times to be compared.
constexpr int SUBSCRIBERS = 10;

struct Listener {
    float m_morality = 0.0f;
    int m_started = 0;

    // Uses both arguments, so neither can be dropped: with increment 0.001 and a final value of
    // 0.003 it stores about 0.002. The clobber makes the compiler treat the store as visible, so
    // it has to be carried out on every call.
    [[gnu::noinline]] void OnMoralityChanged(float increment, float finalMorality) {
        m_morality = finalMorality - increment;
        benchmark::ClobberMemory();
    }
    [[gnu::noinline]] void OnGameStarted() {
        ++m_started;
        benchmark::ClobberMemory();
    }
};

// Keeps ten listeners subscribed for as long as the object lives. The events are reached through
// GameplayEvents itself and outlast a benchmark, so the destructor must take the listeners off
// again; otherwise the events would keep pointers to dead objects and the next benchmark would
// raise to more than ten.
class Subscribed {
public:
    Subscribed() {
        for (Listener& listener : m_listeners) {
            GameplayEvents::MoralityChangedEvent.Add(&listener, &Listener::OnMoralityChanged);
            GameplayEvents::GameStarted.Add(&listener, &Listener::OnGameStarted);
        }
    }
    ~Subscribed() {
        for (Listener& listener : m_listeners) {
            // Removal names the same object and member function that the constructor added.
            GameplayEvents::MoralityChangedEvent.Remove(&listener, &Listener::OnMoralityChanged);
            GameplayEvents::GameStarted.Remove(&listener, &Listener::OnGameStarted);
        }
    }
    // The events hold the addresses of this object's own array. A copy would have listeners that
    // were never added, yet its destructor would still try to remove them.
    Subscribed(const Subscribed&) = delete;
    Subscribed& operator=(const Subscribed&) = delete;

    std::array<Listener, SUBSCRIBERS>& Listeners() { return m_listeners; }

private:
    std::array<Listener, SUBSCRIBERS> m_listeners;
};

void BM_RaiseBasic10(benchmark::State& state) {
    Subscribed subscribed;
    for (auto _ : state) GameplayEvents::SendGameStartedEvent();
    benchmark::DoNotOptimize(subscribed.Listeners()[0].m_started);
}
BENCHMARK(BM_RaiseBasic10);

void BM_DirectBasic10(benchmark::State& state) {
    // These listeners are never subscribed; the loop calls them itself, leaving the event out of
    // the measurement.
    std::array<Listener, SUBSCRIBERS> listeners;
    for (auto _ : state) {
        for (Listener& listener : listeners) listener.OnGameStarted();
    }
    benchmark::DoNotOptimize(listeners[0].m_started);
}
BENCHMARK(BM_DirectBasic10);

void BM_RaiseMoralityChanged10(benchmark::State& state) {
    Subscribed subscribed;
    float morality = 0.0f;
    for (auto _ : state) {
        morality += 0.001f;
        GameplayEvents::SendMoralityChangedEvent(0.001f, morality);
    }
    benchmark::DoNotOptimize(subscribed.Listeners()[0].m_morality);
}
BENCHMARK(BM_RaiseMoralityChanged10);

void BM_DirectMoralityChanged10(benchmark::State& state) {
    std::array<Listener, SUBSCRIBERS> listeners;
    float morality = 0.0f;
    for (auto _ : state) {
        morality += 0.001f;
        for (Listener& listener : listeners) listener.OnMoralityChanged(0.001f, morality);
    }
    benchmark::DoNotOptimize(listeners[0].m_morality);
}
BENCHMARK(BM_DirectMoralityChanged10);

// The common case of an event nobody listens to (LevelComplete, GameOver).
void BM_RaiseWithoutSubscribers(benchmark::State& state) {
    // Subscribed joins only the morality and game-started events, so no listener from this file is
    // on this one.
    for (auto _ : state) GameplayEvents::SendGameOverEvent();
}
BENCHMARK(BM_RaiseWithoutSubscribers);

}  // namespace

BENCHMARK_MAIN();
