#include "core/shell/ZBLoadEvents.h"

namespace ZBCore {

// The list is the hub's own process-wide state.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
constinit Engine::Event<> ZBLoadEvents::LoadScreenClosedEvent;

void ZBLoadEvents::SendLoadScreenClosedEvent() {
    LoadScreenClosedEvent.Raise();
}

}  // namespace ZBCore
