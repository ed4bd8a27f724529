#pragma once
// What the analytics pipelines need from the running game, handed over at start-up
// so tests can give their own: the clock, the play time, the data folder, the
// main-thread queue and the consent verdict.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace ZBAnalytics {

struct AnalyticsEnvironment {
    std::filesystem::path dataFolder;
    std::function<void(std::function<void()>)> postToMainThread;
    std::function<std::int64_t()> nowMs;                  // epoch milliseconds
    std::function<std::int64_t()> cumulativeSessionTime;  // seconds of play so far
    std::function<bool()> canTrack;                       // the consent verdict
    std::function<std::string()> vendorId;
    std::function<std::string()> installId;
    std::function<std::string()> playerId;           // the backend player id, empty before it is known
    std::function<std::int64_t()> appSessionNumber;  // sessions counted by the play statistics
    std::uint64_t idSeed = 0;                        // 0: from the device's random source
};

// Epoch milliseconds from the system clock.
std::int64_t SystemNowMs();

}  // namespace ZBAnalytics
