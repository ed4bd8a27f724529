#pragma once
// The loading gate's event: the loading screen closed because the last registered
// loader finished.

#include "engine/events/Event.h"

namespace ZBCore {

class ZBLoadEvents {
public:
    ZBLoadEvents() = delete;

    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): event hub
    static Engine::Event<> LoadScreenClosedEvent;

    static void SendLoadScreenClosedEvent();
};

}  // namespace ZBCore
