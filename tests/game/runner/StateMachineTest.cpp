/*
 * Checks that asking a state machine for a state and entering it are two separate steps. SetState
 * only stores the request; the next Update runs the old state's exit hook, the new state's enter
 * hook and then its update hook. The fixture's hooks append to one shared journal, so a test can
 * compare the exact order of calls after each Update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/runner/StateMachine.h"

namespace {

using ZBGameplay::StateMachine;

// Three states whose hooks write "<hook><state>" into a journal.
class Journaled : public ::testing::Test {
protected:
    Journaled() {
        // Each hook keeps its own copy of the number text, because n dies with its loop pass while
        // the hooks run much later.
        for (int s = 0; s < 3; ++s) {
            const std::string n = std::to_string(s);
            machine.RegisterState(
                s, [this, n] { journal.push_back("enter" + n); }, [this, n] { journal.push_back("update" + n); },
                [this, n] { journal.push_back("exit" + n); }, [this, n] { journal.push_back("fixed" + n); });
        }
    }
    StateMachine machine{3};
    std::vector<std::string> journal;
};

TEST_F(Journaled, ARequestIsEnteredOnTheNextUpdateWithExitEnterUpdateInOneCall) {
    EXPECT_EQ(machine.GetState(), StateMachine::NO_STATE);
    machine.SetState(1);
    EXPECT_FALSE(machine.IsState(1)) << "IsState compares with the current state, not the requested one";
    EXPECT_TRUE(journal.empty());

    machine.Update(0.1f);
    // No exit entry comes first here, since NO_STATE has no hook to call.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter1", "update1"}));
    EXPECT_TRUE(machine.IsState(1));
    EXPECT_EQ(machine.GetLastState(), StateMachine::NO_STATE);

    journal.clear();
    machine.SetState(2);
    machine.Update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit1", "enter2", "update2"}));
    EXPECT_EQ(machine.GetLastState(), 1);

    journal.clear();
    machine.SetState(2);  // the current state again: nothing to do
    machine.Update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"update2"}));
}

TEST_F(Journaled, AStateRequestedByAnEnterHookWaitsForTheNextUpdate) {
    // Registering 0 again replaces all of its hooks, so neither "update0" nor "exit0" appears in
    // the journal below.
    machine.RegisterState(0, [this] {
        journal.push_back("enter0");
        machine.SetState(1);
    });
    machine.SetState(0);
    machine.Update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter0"}));
    EXPECT_TRUE(machine.IsState(0));

    machine.Update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter0", "enter1", "update1"}));
    EXPECT_EQ(machine.GetLastState(), 0);
}

TEST_F(Journaled, StateTimesCountFromTheTransitionAndFixedStepsRunTheFixedHook) {
    machine.SetState(0);
    machine.Update(0.25f);
    EXPECT_FLOAT_EQ(machine.GetStateTime(), 0.0f) << "the entering frame's time belongs to the old state";
    // Only this second Update counts for state 0, giving 0.25, while the two fixed steps add up
    // separately to 0.04.
    machine.Update(0.25f);
    machine.FixedUpdate(0.02f);
    machine.FixedUpdate(0.02f);
    EXPECT_FLOAT_EQ(machine.GetStateTime(), 0.25f);
    EXPECT_FLOAT_EQ(machine.GetStateTimeFixed(), 0.04f);
    EXPECT_EQ(journal.back(), "fixed0");

    machine.SetState(1);
    machine.Update(0.5f);
    EXPECT_FLOAT_EQ(machine.GetStateTime(), 0.0f);
    EXPECT_FLOAT_EQ(machine.GetStateTimeFixed(), 0.0f);
}

TEST(StateMachine, StatesWithoutHooksAreEnteredQuietly) {
    StateMachine machine(2);
    machine.SetState(1);
    machine.Update(0.1f);
    EXPECT_TRUE(machine.IsState(1));
    machine.FixedUpdate(0.02f);
    EXPECT_EQ(machine.GetState(), 1);
}

}  // namespace
