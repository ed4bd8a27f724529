#pragma once
// The seedable gameplay random source (one per world: World::Random). The same seed
// gives the same sequence on every platform and build: the generator (xoshiro256**)
// and the mapping to ranges are our own, not the standard library's distributions.

#include <array>
#include <cstdint>

namespace Engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) { SetSeed(seed); }

    void SetSeed(std::uint64_t seed);
    std::uint64_t Seed() const { return m_seed; }

    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A float in [min, max], both ends included (the order of the bounds does not matter).
    float Range(float min, float max);
    // A float in [0, 1], both ends included.
    float Value01();

    // The raw 64-bit output.
    std::uint64_t NextBits();

private:
    std::uint64_t m_seed = 0;
    std::array<std::uint64_t, 4> m_state{};
};

}  // namespace Engine
