#pragma once
// Integer arithmetic that stops at the type's limits instead of overflowing, for
// numbers that come from outside (saved counters, stored times): a counter at its
// maximum stays there, and a difference of two extreme times is the extreme.

#include <concepts>
#include <limits>

namespace Engine {

template <std::signed_integral T>
constexpr T SaturatingAdd(T a, T b) {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::signed_integral T>
constexpr T SaturatingSubtract(T a, T b) {
    T difference{};
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// `value` limited to the range of T.
template <std::signed_integral T, std::signed_integral From>
constexpr T SaturatingCast(From value) {
    if (value > std::numeric_limits<T>::max()) return std::numeric_limits<T>::max();
    if (value < std::numeric_limits<T>::min()) return std::numeric_limits<T>::min();
    return static_cast<T>(value);
}

}  // namespace Engine
