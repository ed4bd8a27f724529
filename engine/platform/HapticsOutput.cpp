/*
 * Keeps one haptics output per world inside a world system and maps each pulse kind to a name and
 * a strength. Of and Install both go through SystemOf, which creates the system on first use with
 * an output that only logs. Installing therefore works before or after the first pulse.
 */
#include "engine/platform/HapticsOutput.h"

#include <cassert>
#include <string>

#include "engine/log/Log.h"
#include "engine/world/World.h"
#include "engine/world/WorldSystem.h"

namespace Engine {

namespace {

class LoggedHaptics final : public HapticsOutput {
public:
    bool IsSupported() const override { return true; }
    void Pulse(HapticPulse pulse) override { Log::Debug("Haptics", "pulse " + std::string(ToString(pulse))); }
};

class HapticsOutputSystem final : public WorldSystem {
public:
    // Filled from the start, so Of can dereference it without a check.
    std::unique_ptr<HapticsOutput> output = std::make_unique<LoggedHaptics>();
};

HapticsOutputSystem& SystemOf(World& world) {
    if (HapticsOutputSystem* system = world.GetSystem<HapticsOutputSystem>()) return *system;
    return world.AddSystem(std::make_unique<HapticsOutputSystem>());
}

}  // namespace

std::string_view ToString(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Selection:
            return "selection";
        case HapticPulse::Light:
            return "light";
        case HapticPulse::Medium:
            return "medium";
        case HapticPulse::Heavy:
            return "heavy";
        case HapticPulse::Notification:
            return "notification";
        case HapticPulse::Success:
            return "success";
        case HapticPulse::Warning:
            return "warning";
        case HapticPulse::Fail:
            return "fail";
    }
    // Reached only by a value outside the enumerators, such as one converted from a plain integer;
    // PulseStrength falls back to medium in the same way.
    return "medium";
}

// Strength does not follow the enumerators' order: Notification (4) gives 0.45, below Medium (2)
// at 0.55.
float PulseStrength(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Selection:
            return 0.15f;
        case HapticPulse::Light:
            return 0.3f;
        case HapticPulse::Medium:
            return 0.55f;
        case HapticPulse::Heavy:
            return 0.85f;
        case HapticPulse::Notification:
            return 0.45f;
        case HapticPulse::Success:
            return 0.5f;
        case HapticPulse::Warning:
            return 0.7f;
        case HapticPulse::Fail:
            return 1.0f;
    }
    return 0.55f;
}

HapticsOutput& HapticsOutput::Of(World& world) {
    return *SystemOf(world).output;
}

void HapticsOutput::Install(World& world, std::unique_ptr<HapticsOutput> output) {
    assert(output && "HapticsOutput::Install: the output must not be null");
    // The previous output is destroyed here, so a reference obtained earlier from Of must not be
    // used afterwards.
    SystemOf(world).output = std::move(output);
}

}  // namespace Engine
