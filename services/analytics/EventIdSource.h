#pragma once
// Unique ids for analytics events and records: 128 random bits as 32 lower-case hex
// digits, so ids from every install and every restart stay apart.

#include <cstdint>
#include <random>
#include <string>

namespace ZBAnalytics {

class EventIdSource {
public:
    // 0: seeded from the device's random source.
    explicit EventIdSource(std::uint64_t seed = 0);
    std::string Next();
    // The hyphenated form of a random id (8-4-4-4-12), for join ids.
    std::string NextGuid();

private:
    std::mt19937_64 m_random;
};

}  // namespace ZBAnalytics
