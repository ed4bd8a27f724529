/*
 * Counts down in game time and looks at the network whenever the count runs out.
 */
#include "core/ui/PopUpForceConnection.h"

#include "engine/net/Reachability.h"
#include "engine/world/World.h"

namespace ZBCore {

void PopUpForceConnection::Update() {
    if (IsClosing()) return;
    m_timer -= GetWorld().Time().DeltaTime();
    if (m_timer > 0.0f) return;
    // Restarts from the full interval, so one long frame gives one check, not several.
    m_timer = CHECK_TIME;
    if (m_autoCloseWhenConnection && Engine::Reachability::HasNetwork()) Close();
}

}  // namespace ZBCore
