#pragma once
// Whole-buffer gzip streams (RFC 1952) on zlib.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Engine::Gzip {

// Empty only when zlib itself fails (out of memory).
std::optional<std::vector<std::uint8_t>> Compress(std::span<const std::uint8_t> bytes, int level = 6);
// Appends the stream to `out` (after whatever a caller put first); false only when
// zlib itself fails, with `out` as it was.
bool CompressAppend(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& out, int level = 6);
inline std::optional<std::vector<std::uint8_t>> Compress(std::string_view text, int level = 6) {
    return Compress(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), level);
}
// Empty when the bytes are not one complete gzip stream (damaged, truncated, or
// followed by trailing bytes), or when the result would exceed maxSize.
std::optional<std::vector<std::uint8_t>> Decompress(std::span<const std::uint8_t> bytes,
                                                    std::size_t maxSize = std::size_t{256} << 20);
// For a stream whose inflated size is known: the result has exactly `size` bytes,
// inflated in place; empty as Decompress is, and also when the stream inflates to
// fewer or more bytes.
std::optional<std::vector<std::uint8_t>> DecompressExactly(std::span<const std::uint8_t> bytes, std::size_t size);

}  // namespace Engine::Gzip
