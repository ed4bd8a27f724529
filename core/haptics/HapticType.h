#pragma once

#include <cstdint>

namespace ZBHaptics {

// Stored in editor data by number: the values must not change.
enum class HapticType : std::int32_t {
    SELECTION = 0,
    LIGHT = 1,
    MEDIUM = 2,
    HEAVY = 3,
    NOTIFICATION = 4,
    SUCCESS = 5,
    WARNING = 6,
    FAIL = 7,
};

}  // namespace ZBHaptics
