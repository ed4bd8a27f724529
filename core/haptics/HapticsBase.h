#pragma once
// A haptics back-end: whether the device can vibrate, and one pulse of a kind.

#include <cstdint>

namespace ZBHaptics {

class HapticsBase {
public:
    virtual ~HapticsBase() = default;
    virtual bool IsSupported() = 0;
    virtual void Trigger(std::int32_t type) = 0;
};

}  // namespace ZBHaptics
