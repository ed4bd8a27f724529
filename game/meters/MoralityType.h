#pragma once
// The side of a morality bar a job pip stands for. The value is also the index of the
// job node connection that side leads to: 0 the good job, 1 the neutral, 2 the evil.

#include <cstdint>

namespace ZBGameplay {

enum class MoralityType : std::int32_t {
    POSITIVE = 0,
    NEUTRAL = 1,
    NEGATIVE = 2,
};

}  // namespace ZBGameplay
