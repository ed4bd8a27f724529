#pragma once
// The core's own events: the hardware back button, pop-ups opening and closing,
// application pause and quit in two priorities (high before the core saves and
// flushes, low after), and a recorded play. Raising belongs to the main thread;
// subscribing is safe from any thread. Subscribers remove themselves before they
// die: the events do not keep them alive.

#include "engine/events/Event.h"

namespace ZBUserInterface {
class PopUpBase;
}

namespace ZBCore {

class CoreEvents {
public:
    CoreEvents() = delete;

    // NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): the core's event hub
    static Engine::Event<> SystemBackPressed;
    static Engine::Event<ZBUserInterface::PopUpBase*> PopupShown;
    static Engine::Event<ZBUserInterface::PopUpBase*> PopupClosed;
    static Engine::Event<bool> highPriorityOnApplicationPause;
    static Engine::Event<bool> lowPriorityOnApplicationPause;
    static Engine::Event<> highPriorityOnApplicationQuit;
    static Engine::Event<> lowPriorityOnApplicationQuit;
    static Engine::Event<> newPlayRecorded;
    // NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

    static void SendSystemBackPressedEvent();
    static void SendPopupShownEvent(ZBUserInterface::PopUpBase* popUp);
    static void SendPopupClosedEvent(ZBUserInterface::PopUpBase* popUp);
    // `pause` is true when the application goes to the background, false on resume.
    static void SendHighPriorityOnApplicationPauseEvent(bool pause);
    static void SendLowPriorityOnApplicationPauseEvent(bool pause);
    static void SendHighPriorityOnApplicationQuitEvent();
    static void SendLowPriorityOnApplicationQuitEvent();
    static void SendNewPlayRecordedEvent();
};

}  // namespace ZBCore
