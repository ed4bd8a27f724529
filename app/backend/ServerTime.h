#pragma once
// The server's clock: epoch milliseconds, the unit of every time on the wire.

#include <chrono>
#include <cstdint>

namespace RefBackend {

inline std::int64_t EpochMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace RefBackend
