#pragma once
// Text seen as bytes, for the byte-oriented writers.

#include <cstdint>
#include <span>
#include <string_view>

namespace ZBServer::IO {

inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace ZBServer::IO
