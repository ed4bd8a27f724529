#pragma once
// Standard Base64 (RFC 4648 alphabet, with padding).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Base64 {

std::string Encode(std::span<const std::uint8_t> bytes);
// Appends the encoding of `bytes` to `out`.
void EncodeTo(std::string& out, std::span<const std::uint8_t> bytes);
inline std::string Encode(std::string_view text) {
    return Encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}
// Empty when the text is not well-formed padded Base64.
std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);

}  // namespace Engine::Base64
