#pragma once
// The balance lab: `lifepath --simulate N --autoplay S --seed X [--jobs K] [--report DIR]`
// plays N whole lives headless over K processes (default: the machine's cores) and
// reports which jobs they reached (BalanceReport): the table on stdout, report.json,
// report.csv and jobtree.svg into DIR, a progress line on stderr while it runs.
//
// Each life is played in a world of its own, started fresh with the seed LifeSeed(X,
// life) and an empty save kept in memory, and the K processes take the lives in turn
// (process k plays lives k, k + K, ...). So a life's outcome depends only on X and its
// number, and the same N and X give the same report byte for byte for any K.

#include <cstdint>

#include "app/client/Options.h"

namespace LifepathApp {

// Frames one life may take before it is given up (recorded as unfinished).
inline constexpr int SIMULATED_LIFE_MOST_FRAMES = 40000;

// The seed of life `life` of a run seeded `seed` (a SplitMix64 step of both).
std::uint64_t LifeSeed(std::uint64_t seed, int life);

// The exit code: 0 when every life was played and reported, 1 when lives were lost (a
// process failed), 2 for options or content the lab cannot run with.
int RunSimulation(const Options& options);

}  // namespace LifepathApp
