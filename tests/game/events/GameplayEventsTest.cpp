/*
 * Checks the static event hub through which gameplay code sends notices to its listeners.
 * Listeners are added under an owner's address and removed by it, and each Send function calls the
 * current listeners of its event in the order they were added, before it returns. The hub outlives
 * every test, so each test has to remove what it added. The tests cover delivery and arguments,
 * raises nested in raises, listeners replaced during play, and changes from other threads while an
 * event is raised.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "game/events/GameplayEvents.h"

namespace {

using ZBGameplay::GameplayEvents;

// Ties an event to its name and the function that raises it, so that the tests can loop over the
// events without arguments. The two events with arguments do not fit this signature and are
// handled separately.
struct BasicRow {
    const char* name;
    GameplayEvents::Event<GameplayEvents::BasicDelegate>* event;
    void (*send)();
};

// Tests that loop over the events see only what is listed here, so a new event without arguments
// needs a row of its own. The table is built once and points at the hub's static events.
const std::vector<BasicRow>& BasicEvents() {
    static const std::vector<BasicRow> rows = {
        {"GateReachedEvent", &GameplayEvents::GateReachedEvent, GameplayEvents::SendGateReachedEvent},
        {"CamTransitionTriggeredEvent", &GameplayEvents::CamTransitionTriggeredEvent,
         GameplayEvents::SendCamTransitionTriggeredEvent},
        {"MoralityBarAnimFinishedEvent", &GameplayEvents::MoralityBarAnimFinishedEvent,
         GameplayEvents::SendMoralityBarAnimFinishedEvent},
        {"ShowNewJobEvent", &GameplayEvents::ShowNewJobEvent, GameplayEvents::SendShowNewJobEvent},
        {"LifeCycleSequenceFinishedEvent", &GameplayEvents::LifeCycleSequenceFinishedEvent,
         GameplayEvents::SendLifeCycleSequenceFinishedEvent},
        {"LevelComplete", &GameplayEvents::LevelComplete, GameplayEvents::SendLevelCompleteEvent},
        {"StageComplete", &GameplayEvents::StageComplete, GameplayEvents::SendStageCompleteEvent},
        {"GameOver", &GameplayEvents::GameOver, GameplayEvents::SendGameOverEvent},
        {"RestartedGame", &GameplayEvents::RestartedGame, GameplayEvents::SendRestartGameEvent},
        {"GameStarted", &GameplayEvents::GameStarted, GameplayEvents::SendGameStartedEvent},
        {"LevelGeneratedEvent", &GameplayEvents::LevelGeneratedEvent, GameplayEvents::SendLevelGeneratedEvent},
    };
    return rows;
}

// Listens to every event of the hub and writes down what arrived, in order.
// Subscribes on creation and unsubscribes on destruction, as components do.
class Journal {
public:
    Journal() {
        for (const BasicRow& row : BasicEvents()) {
            const std::string name = row.name;
            // The name is captured by value, since the local string is gone by the time the event
            // is raised. Passing this as the owner is what allows removal later.
            row.event->Add(this, [this, name] { m_entries.push_back(name); });
        }
        GameplayEvents::MoralityChangedEvent.Add(this, &Journal::OnMoralityChanged);
        GameplayEvents::NewQuestionEvent.Add(this, &Journal::OnNewQuestion);
    }
    ~Journal() {
        // A lambda cannot be named again for Remove, so everything under this owner is taken off;
        // the two method listeners can be removed one by one.
        for (const BasicRow& row : BasicEvents()) row.event->RemoveAll(this);
        GameplayEvents::MoralityChangedEvent.Remove(this, &Journal::OnMoralityChanged);
        GameplayEvents::NewQuestionEvent.Remove(this, &Journal::OnNewQuestion);
    }
    // Subscriptions are tied to the object's address. A copy would have none of its own, yet its
    // destructor would try to remove some.
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    const std::vector<std::string>& Entries() const { return m_entries; }

private:
    void OnMoralityChanged(float increment, float finalMorality) {
        // std::to_string writes six decimals, so 0.25 appears as 0.250000 in the expected entries.
        m_entries.push_back("MoralityChangedEvent(" + std::to_string(increment) + "," + std::to_string(finalMorality) +
                            ")");
    }
    void OnNewQuestion(const std::string& text) { m_entries.push_back("NewQuestionEvent[" + text + "]"); }

    std::vector<std::string> m_entries;
};

// Used before and after raising to show that no test or Send function has left a subscription
// behind in the shared hub.
bool HubIsEmpty() {
    bool empty = GameplayEvents::MoralityChangedEvent.Empty() && GameplayEvents::NewQuestionEvent.Empty();
    for (const BasicRow& row : BasicEvents()) empty = empty && row.event->Empty();
    return empty;
}

TEST(GameplayEvents, RaisingWithoutSubscribersDoesNothingAndReportsNothing) {
    // Checked before the log level is changed, because a failed ASSERT returns at once and would
    // leave the lowered level in place.
    ASSERT_TRUE(HubIsEmpty());
    const Engine::LogLevel minimum = Engine::Log::MinimumLevel();
    // Lowered to Debug so that even the least important message would reach the capture.
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Debug);
    Engine::LogCapture log;
    GameplayEvents::SendMoralityChangedEvent(0.1f, 0.1f);
    GameplayEvents::SendNewQuestionEvent("Why?");
    for (const BasicRow& row : BasicEvents()) row.send();
    Engine::Log::SetMinimumLevel(minimum);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(HubIsEmpty());
}

TEST(GameplayEvents, EachRaiserReachesOnlyItsOwnEvent) {
    Journal journal;
    std::vector<std::string> expected;
    for (const BasicRow& row : BasicEvents()) {
        row.send();
        expected.push_back(row.name);
    }
    // Comparing the whole list catches an event that was not raised, one raised twice and a Send
    // function wired to its neighbour's event.
    EXPECT_EQ(journal.Entries(), expected);
}

TEST(GameplayEvents, ArgumentsArriveAsRaisedIncludingAnEmptyQuestion) {
    Journal journal;
    GameplayEvents::SendMoralityChangedEvent(0.25f, 1.0f);
    GameplayEvents::SendMoralityChangedEvent(-0.5f, -0.75f);
    GameplayEvents::SendNewQuestionEvent("Share your toy?");
    // An empty text is delivered like any other and not swallowed; the gate sequence below depends
    // on it.
    GameplayEvents::SendNewQuestionEvent("");
    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"MoralityChangedEvent(0.250000,1.000000)",
                                                           "MoralityChangedEvent(-0.500000,-0.750000)",
                                                           "NewQuestionEvent[Share your toy?]", "NewQuestionEvent[]"}));
}

// The gate sequence: the runner raises the morality change, then the gate; the
// questions manager answers the gate by raising an empty question, which reaches
// the game screen before the gate's next listener runs.
TEST(GameplayEvents, ARaiseInsideARaiseRunsToCompletionFirst) {
    std::vector<std::string> order;
    // Only the addresses of these variables matter: each stands for a different owner, and the
    // values are never read.
    int meter = 0, timeline = 0, questions = 0, screen = 0, afterGate = 0;
    GameplayEvents::MoralityChangedEvent.Add(
        &meter, [&](float, float finalMorality) { order.push_back("meter " + std::to_string(finalMorality)); });
    GameplayEvents::MoralityChangedEvent.Add(&timeline, [&](float, float) { order.push_back("timeline"); });
    GameplayEvents::GateReachedEvent.Add(&questions, [&] {
        order.push_back("questions");
        // This raise happens while GateReachedEvent is still calling its listeners. It has to
        // finish before "after gate" is recorded, and a queued raise would put "screen []" last.
        GameplayEvents::SendNewQuestionEvent("");
    });
    GameplayEvents::GateReachedEvent.Add(&afterGate, [&] { order.push_back("after gate"); });
    GameplayEvents::NewQuestionEvent.Add(&screen,
                                         [&](const std::string& text) { order.push_back("screen [" + text + "]"); });

    GameplayEvents::SendMoralityChangedEvent(0.2f, 0.5f);
    GameplayEvents::SendGateReachedEvent();

    // The listeners hold references to locals of this test, so they have to be gone before it
    // returns.
    GameplayEvents::MoralityChangedEvent.RemoveAll(&meter);
    GameplayEvents::MoralityChangedEvent.RemoveAll(&timeline);
    GameplayEvents::GateReachedEvent.RemoveAll(&questions);
    GameplayEvents::GateReachedEvent.RemoveAll(&afterGate);
    GameplayEvents::NewQuestionEvent.RemoveAll(&screen);
    EXPECT_EQ(order, (std::vector<std::string>{"meter 0.500000", "timeline", "questions", "screen []", "after gate"}));
    EXPECT_TRUE(HubIsEmpty());
}

// A runner spawned anew for every stage: each one subscribes on creation and
// removes itself on destruction, so exactly one subscription is live at a time.
struct Runner {
    // Counts the raises that reached this very object, which shows whether a replaced runner still
    // takes part.
    int started = 0;
    Runner() { GameplayEvents::GameStarted.Add(this, &Runner::OnGameStarted); }
    ~Runner() { GameplayEvents::GameStarted.Remove(this, &Runner::OnGameStarted); }
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;
    void OnGameStarted() { ++started; }
};

TEST(GameplayEvents, ARespawnedSubscriberHasOneLiveSubscription) {
    auto first = std::make_unique<Runner>();
    GameplayEvents::SendGameStartedEvent();
    // Destroyed before the second one is created, as when a stage is left. A subscription that
    // survived this would be called on freed memory at the next raise.
    first.reset();
    Runner second;
    GameplayEvents::SendGameStartedEvent();
    // One and not two: the second runner did not exist at the first raise, and it is called once
    // in the other.
    EXPECT_EQ(second.started, 1);
    EXPECT_EQ(GameplayEvents::GameStarted.Count(), 1u);
}

// Many threads subscribe and then unsubscribe while the main thread keeps raising.
// Each raise must see one whole snapshot, and no change may be lost to a race.
TEST(GameplayEvents, SubscribingFromOtherThreadsWhileRaisingLosesNothing) {
    constexpr int THREADS = 8;
    constexpr int PER_THREAD = 64;
    constexpr std::size_t TOTAL = THREADS * PER_THREAD;

    struct Listener {
        // A plain int is enough, because listeners run on the raising thread and only the main
        // thread raises.
        int* calls;
        void OnGameStarted() { ++*calls; }
    };
    int callsThisRaise = 0;
    // Created at full size and never grown, so the addresses used as owners stay valid. Each of
    // the 512 listeners belongs to one thread.
    std::vector<Listener> listeners(TOTAL, Listener{&callsThisRaise});

    std::atomic<bool> go{false};
    std::atomic<int> added{0};
    std::atomic<bool> removeNow{false};
    std::atomic<int> removed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            // Threads wait here until all have been started, so that their changes overlap as much
            // as possible. The second wait, on removeNow, keeps adding and removing apart.
            while (!go.load()) {
            }
            // Thread t works on its own slice of 64: thread 2 has the listeners 128 to 191. No two
            // threads touch the same listener; what they share is the event.
            for (int i = 0; i < PER_THREAD; ++i)
                GameplayEvents::GameStarted.Add(&listeners[t * PER_THREAD + i], &Listener::OnGameStarted);
            added.fetch_add(1);
            while (!removeNow.load()) {
            }
            for (int i = 0; i < PER_THREAD; ++i)
                GameplayEvents::GameStarted.Remove(&listeners[t * PER_THREAD + i], &Listener::OnGameStarted);
            removed.fetch_add(1);
        });
    }

    // While only adds happen, each raise reaches at least as many listeners as the last.
    int previous = 0;
    bool monotonic = true;
    go.store(true);
    while (added.load() < THREADS) {
        callsThisRaise = 0;
        GameplayEvents::SendGameStartedEvent();
        // Gathered into a flag, so that a dip in any one raise is remembered without a failure
        // being reported for every pass of the loop.
        monotonic = monotonic && callsThisRaise >= previous;
        previous = callsThisRaise;
    }
    // EXPECT and not ASSERT: returning early would destroy threads that have not been joined, and
    // that ends the program.
    EXPECT_TRUE(monotonic);
    // If two threads had changed the list from the same starting state and one result had
    // overwritten the other, fewer than 512 would be left.
    EXPECT_EQ(GameplayEvents::GameStarted.Count(), TOTAL);
    callsThisRaise = 0;
    GameplayEvents::SendGameStartedEvent();
    EXPECT_EQ(callsThisRaise, static_cast<int>(TOTAL));

    // And while only removes happen, never more than the last.
    previous = callsThisRaise;
    removeNow.store(true);
    while (removed.load() < THREADS) {
        callsThisRaise = 0;
        GameplayEvents::SendGameStartedEvent();
        monotonic = monotonic && callsThisRaise <= previous;
        previous = callsThisRaise;
    }
    // Joined before the listeners and flags go out of scope, since the threads use them by
    // reference.
    for (std::thread& thread : threads) thread.join();
    EXPECT_TRUE(monotonic);
    EXPECT_TRUE(GameplayEvents::GameStarted.Empty());
}

}  // namespace
