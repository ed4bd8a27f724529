#pragma once
// Versions fixed at build time: the application's (also written into every save
// bucket) and the core SDK's.

#include <string_view>

namespace ZBCore {

inline constexpr std::string_view APPLICATION_VERSION = "1.0.0.1493";
inline constexpr std::string_view CORE_SDK_VERSION = "4.6.3";

}  // namespace ZBCore
