/*
 * Folds the name into an unsigned hash, whose multiply wraps by definition, and returns its bits
 * as signed.
 */
#include "engine/animation/AnimationNameHash.h"

#include <bit>

namespace Engine {

std::int32_t AnimationNameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // A signed char above 127 would otherwise sign-extend and disturb the upper bits too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return std::bit_cast<std::int32_t>(hash);
}

}  // namespace Engine
