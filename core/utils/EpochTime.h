#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace ZBCore {

// Device wall-clock time in milliseconds since the Unix epoch.
inline std::int64_t EpochMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A source of epoch milliseconds; services take one so tests can set the clock.
using EpochClock = std::function<std::int64_t()>;

}  // namespace ZBCore
