#pragma once
// The 32-bit hash a state is also known by, so per-frame checks compare integers
// instead of names. FNV-1a over the name's bytes; stable across runs and builds.

#include <cstdint>
#include <string_view>

namespace Engine {

std::int32_t AnimationNameHash(std::string_view name);

}  // namespace Engine
