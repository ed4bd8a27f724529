/*
 * Produces a repeatable random sequence: SetSeed spreads one 64-bit seed over four state words,
 * NextBits advances them, and the range methods map its output to integers or floats. Each draw
 * changes the shared state, so the order of calls is part of the result.
 */
#include "engine/platform/Random.h"

namespace Engine {
namespace {

// Successive calls give distinct values, so SetSeed can never leave all four words zero, a state
// the generator could not get out of.
std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::SetSeed(std::uint64_t seed) {
    m_seed = seed;
    std::uint64_t mix = seed;
    for (auto& word : m_state) word = SplitMix64(mix);
}

std::uint64_t Random::NextBits() {
    const std::uint64_t result = RotateLeft(m_state[1] * 5, 7) * 9;
    // Taken before the steps below change this word; their order matters, as later ones use words
    // already updated.
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = RotateLeft(m_state[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For a span of 10 the six highest 64-bit values are drawn again, leaving a multiple of 10.
    std::uint64_t bits = NextBits();
    while (bits >= limit) bits = NextBits();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(bits % span));
}

float Random::Value01() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    constexpr std::uint64_t kSteps = (1u << 24) - 1;
    return static_cast<float>(static_cast<double>(NextBits() >> 40) / static_cast<double>(kSteps));
}

float Random::Range(float min, float max) {
    const float t = Value01();
    const float value = min + (max - min) * t;
    // Rounding must not step outside the bounds.
    const float low = min < max ? min : max;
    // Reversed bounds work too: Range(5, 2) with t = 0.25 gives 4.25, clamped to 2..5.
    const float high = min < max ? max : min;
    return value < low ? low : (value > high ? high : value);
}

}  // namespace Engine
