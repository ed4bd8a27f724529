/*
 * Hands out digests as raw bytes in arrays sized by the algorithm and leaves text to the hex
 * functions.
 */
#pragma once
// Message digests on OpenSSL: MD5 and HMAC-SHA256.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Digest {

std::array<std::uint8_t, 16> Md5(std::string_view bytes);
std::array<std::uint8_t, 32> HmacSha256(std::string_view key, std::string_view message);
std::array<std::uint8_t, 32> Sha256(std::string_view bytes);

std::string HexLower(const std::uint8_t* bytes, std::size_t size);
std::string HexUpper(const std::uint8_t* bytes, std::size_t size);
// Takes the length from the array type, so a digest can be passed directly: HexLower(Md5(bytes))
// gives 32 characters.
template <std::size_t N>
std::string HexLower(const std::array<std::uint8_t, N>& bytes) {
    return HexLower(bytes.data(), N);
}
template <std::size_t N>
std::string HexUpper(const std::array<std::uint8_t, N>& bytes) {
    return HexUpper(bytes.data(), N);
}

}  // namespace Engine::Digest
