/*
 * Checks that the raisers of CoreEvents reach the matching event and pass their argument on.
 * Handlers for the eight events write their name, and the argument if there is one, to a shared
 * journal; the raisers are then called once each, and the journal is compared as a whole. The
 * events are static and outlive the test, so the handlers are taken off again under the same owner
 * address they were added with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/CoreEvents.h"

namespace {

using ZBCore::CoreEvents;

// Pop-ups only travel through the events by identity, so any address will do.
ZBUserInterface::PopUpBase* FakePopUp(int& storage) {
    // The result is an address to compare and must not be dereferenced, as no PopUpBase exists
    // there. Two separate ints give two distinct pop-ups.
    return reinterpret_cast<ZBUserInterface::PopUpBase*>(&storage);
}

TEST(CoreEvents, EachRaiserReachesOnlyItsOwnEventWithItsArgument) {
    int shownStorage = 0, closedStorage = 0;
    ZBUserInterface::PopUpBase* shown = FakePopUp(shownStorage);
    ZBUserInterface::PopUpBase* closed = FakePopUp(closedStorage);

    std::vector<std::string> journal;
    int owner = 0;
    // The returned handler copies the name pointer, because the parameter is gone by the time the
    // event fires. The journal is captured by reference and must outlive the subscription.
    auto named = [&](const char* name) { return [&journal, name] { journal.push_back(name); }; };
    auto withPopUp = [&](const char* name) {
        return [&journal, &shown, &closed, name](ZBUserInterface::PopUpBase* popUp) {
            // A pointer that is neither of the two is written as "(?)", so a wrong argument shows
            // in the failure message.
            journal.push_back(std::string(name) + (popUp == shown ? "(shown)" : popUp == closed ? "(closed)" : "(?)"));
        };
    };
    auto withPause = [&](const char* name) {
        return [&journal, name](bool pause) { journal.push_back(std::string(name) + (pause ? "(true)" : "(false)")); };
    };
    CoreEvents::SystemBackPressed.Add(&owner, named("SystemBackPressed"));
    CoreEvents::PopupShown.Add(&owner, withPopUp("PopupShown"));
    CoreEvents::PopupClosed.Add(&owner, withPopUp("PopupClosed"));
    CoreEvents::highPriorityOnApplicationPause.Add(&owner, withPause("highPause"));
    CoreEvents::lowPriorityOnApplicationPause.Add(&owner, withPause("lowPause"));
    CoreEvents::highPriorityOnApplicationQuit.Add(&owner, named("highQuit"));
    CoreEvents::lowPriorityOnApplicationQuit.Add(&owner, named("lowQuit"));
    CoreEvents::newPlayRecorded.Add(&owner, named("newPlayRecorded"));

    CoreEvents::SendSystemBackPressedEvent();
    CoreEvents::SendPopupShownEvent(shown);
    CoreEvents::SendPopupClosedEvent(closed);
    // The high-priority event gets true and the low-priority one false, so swapped events or a
    // fixed argument would change the journal.
    CoreEvents::SendHighPriorityOnApplicationPauseEvent(true);
    CoreEvents::SendLowPriorityOnApplicationPauseEvent(false);
    CoreEvents::SendHighPriorityOnApplicationQuitEvent();
    CoreEvents::SendLowPriorityOnApplicationQuitEvent();
    CoreEvents::SendNewPlayRecordedEvent();

    // The handlers hold references to locals of this test. Left subscribed, they would write to a
    // dead journal when a later test raises the event.
    CoreEvents::SystemBackPressed.RemoveAll(&owner);
    CoreEvents::PopupShown.RemoveAll(&owner);
    CoreEvents::PopupClosed.RemoveAll(&owner);
    CoreEvents::highPriorityOnApplicationPause.RemoveAll(&owner);
    CoreEvents::lowPriorityOnApplicationPause.RemoveAll(&owner);
    CoreEvents::highPriorityOnApplicationQuit.RemoveAll(&owner);
    CoreEvents::lowPriorityOnApplicationQuit.RemoveAll(&owner);
    CoreEvents::newPlayRecorded.RemoveAll(&owner);

    // Comparing the whole list also catches a handler that ran twice or an event raised by the
    // wrong call.
    EXPECT_EQ(journal, (std::vector<std::string>{"SystemBackPressed", "PopupShown(shown)", "PopupClosed(closed)",
                                                 "highPause(true)", "lowPause(false)", "highQuit", "lowQuit",
                                                 "newPlayRecorded"}));
}

}  // namespace
