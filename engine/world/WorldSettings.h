#pragma once
// How a world is made: where its content lives, the gameplay seed and the clock's
// fixed and maximum steps.

#include <cstdint>
#include <filesystem>

#include "engine/time/Time.h"

namespace Engine {

struct WorldSettings {
    std::filesystem::path contentRoot = "content";
    std::uint64_t seed = 0;
    float fixedDeltaTime = static_cast<float>(Time::kDefaultFixedDeltaTime);
    float maximumDeltaTime = static_cast<float>(Time::kDefaultMaximumDeltaTime);
};

}  // namespace Engine
