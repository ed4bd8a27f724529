#pragma once
// Life stages as single bits, so a set of stages is their combination.

#include <cstdint>

namespace ZBGameplay {

enum class StageType : std::int32_t {
    BABY = 1,
    CHILD = 2,
    TEEN = 4,
    ADULT = 8,
    PENSIONER = 16,
};

// The stage's position in a life cycle: the base-2 logarithm of its bit (BABY 0 ... PENSIONER 4).
int StagePosition(StageType type);

constexpr std::int32_t operator|(StageType a, StageType b) {
    return static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b);
}
// Whether the set `stages` contains `type`.
constexpr bool Contains(std::int32_t stages, StageType type) {
    return (stages & static_cast<std::int32_t>(type)) != 0;
}

}  // namespace ZBGameplay
