/*
 * Holds the storage of the core's events and the functions that raise them, one sender to one
 * event. The senders add no state or checks of their own; they pass their argument on to Raise.
 */
#include "core/events/CoreEvents.h"

namespace ZBCore {

// The lists are the hub's own process-wide state.
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
constinit Engine::Event<> CoreEvents::SystemBackPressed;
// constinit makes the compiler reject an initialiser that would have to run at start-up, so the
// event is ready before a static constructor elsewhere can subscribe to it.
constinit Engine::Event<ZBUserInterface::PopUpBase*> CoreEvents::PopupShown;
constinit Engine::Event<ZBUserInterface::PopUpBase*> CoreEvents::PopupClosed;
constinit Engine::Event<bool> CoreEvents::highPriorityOnApplicationPause;
constinit Engine::Event<bool> CoreEvents::lowPriorityOnApplicationPause;
constinit Engine::Event<> CoreEvents::highPriorityOnApplicationQuit;
constinit Engine::Event<> CoreEvents::lowPriorityOnApplicationQuit;
constinit Engine::Event<> CoreEvents::newPlayRecorded;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

void CoreEvents::SendSystemBackPressedEvent() {
    SystemBackPressed.Raise();
}
void CoreEvents::SendPopupShownEvent(ZBUserInterface::PopUpBase* popUp) {
    PopupShown.Raise(popUp);
}
void CoreEvents::SendPopupClosedEvent(ZBUserInterface::PopUpBase* popUp) {
    PopupClosed.Raise(popUp);
}
// Raises the high priority list alone. The low priority one is a separate send, so the order
// between the two is kept by the caller.
void CoreEvents::SendHighPriorityOnApplicationPauseEvent(bool pause) {
    highPriorityOnApplicationPause.Raise(pause);
}
void CoreEvents::SendLowPriorityOnApplicationPauseEvent(bool pause) {
    lowPriorityOnApplicationPause.Raise(pause);
}
void CoreEvents::SendHighPriorityOnApplicationQuitEvent() {
    highPriorityOnApplicationQuit.Raise();
}
void CoreEvents::SendLowPriorityOnApplicationQuitEvent() {
    lowPriorityOnApplicationQuit.Raise();
}
void CoreEvents::SendNewPlayRecordedEvent() {
    newPlayRecorded.Raise();
}

}  // namespace ZBCore
