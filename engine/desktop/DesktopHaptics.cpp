/*
 * Turns each pulse into a debug log line, a screen shake and, where enabled, an equally strong
 * rumble.
 */
#include "engine/desktop/DesktopHaptics.h"

#include <string>

#include "engine/log/Log.h"

namespace Engine::Desktop {

void DesktopHaptics::Pulse(HapticPulse pulse) {
    Log::Debug("Haptics", "pulse " + std::string(ToString(pulse)));
    m_shake->Kick(PulseStrength(pulse));
    if (m_rumble) m_rumble->Pulse(PulseStrength(pulse));
}

}  // namespace Engine::Desktop
