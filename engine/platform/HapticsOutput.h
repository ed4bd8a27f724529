#pragma once
// The device's vibration, as the haptics service drives it. The desktop backend
// installs one that logs the pulse and shakes the picture a little, scaled by the
// pulse's kind; a world without one gets an output that only logs the pulse (debug
// level), so headless runs show what would have vibrated.
//
//   HapticsOutput::Of(world).Pulse(HapticPulse::Medium);

#include <cstdint>
#include <memory>
#include <string_view>

namespace Engine {

class World;

// The kinds of pulse a game asks for, from the lightest tick to the longest buzz;
// the values match the haptics service's own type, so it can convert by value.
enum class HapticPulse : std::int32_t {
    Selection = 0,
    Light = 1,
    Medium = 2,
    Heavy = 3,
    Notification = 4,
    Success = 5,
    Warning = 6,
    Fail = 7,
};

std::string_view ToString(HapticPulse pulse);
// How strong the pulse feels, 0..1 (a selection tick is the lightest, a failure the strongest).
float PulseStrength(HapticPulse pulse);

class HapticsOutput {
public:
    virtual ~HapticsOutput() = default;

    // The world's output: the one installed, or a log-only one made on first use.
    static HapticsOutput& Of(World& world);
    // Makes `output` the world's output; it lives as long as the world or until replaced.
    static void Install(World& world, std::unique_ptr<HapticsOutput> output);

    virtual bool IsSupported() const = 0;
    // A pulse of an unknown kind is treated as a medium one.
    virtual void Pulse(HapticPulse pulse) = 0;
};

}  // namespace Engine
