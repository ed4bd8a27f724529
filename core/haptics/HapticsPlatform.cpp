/*
 * Joins the device's memory size and the world's haptics output into one back-end, looking both up
 * on each call.
 */
#include "core/haptics/HapticsPlatform.h"

#include "engine/platform/Device.h"
#include "engine/platform/HapticsOutput.h"
#include "engine/world/Platform.h"
#include "engine/world/World.h"

namespace ZBHaptics {

bool HapticsPlatform::IsSupported() {
    const Engine::Platform* platform = m_world.Platform();
    // Without device facts (a bare test world) the memory is unknown: the output decides.
    const bool enoughMemory =
        !platform || !platform->device || platform->device->SystemMemoryMB() >= MIN_SUPPORTED_MEMORY_MB;
    return enoughMemory && Engine::HapticsOutput::Of(m_world).IsSupported();
}

void HapticsPlatform::Trigger(std::int32_t type) {
    // Numbers from 0 to Fail pass through unchanged, so HapticType and HapticPulse must number
    // their kinds alike. Others, such as -1, become a Medium pulse.
    const bool known = type >= 0 && type <= static_cast<std::int32_t>(Engine::HapticPulse::Fail);
    Engine::HapticsOutput::Of(m_world).Pulse(known ? static_cast<Engine::HapticPulse>(type)
                                                   : Engine::HapticPulse::Medium);
}

}  // namespace ZBHaptics
