/*
 * Wraps OpenSSL's single-call digest and HMAC functions, returning raw bytes in fixed arrays, and
 * turns bytes into hex text. Md5 and Sha256 share one template, and the two hex forms share one
 * routine that takes its digits as a parameter.
 */
#include "engine/codec/Digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace Engine::Digest {
namespace {

// N must match the output size of md, because EVP_Digest writes the full digest into out whatever
// N is.
template <std::size_t N>
std::array<std::uint8_t, N> Hash(const EVP_MD* md, std::string_view bytes) {
    std::array<std::uint8_t, N> out{};
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), out.data(), &size, md, nullptr);
    return out;
}

std::string Hex(const std::uint8_t* bytes, std::size_t size, const char* digits) {
    std::string out(size * 2, '0');
    for (std::size_t i = 0; i < size; ++i) {
        // High half first: 0xAF becomes 'a' then 'f' with the lower-case digits.
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 15];
    }
    return out;
}

}  // namespace

std::array<std::uint8_t, 16> Md5(std::string_view bytes) {
    return Hash<16>(EVP_md5(), bytes);
}
std::array<std::uint8_t, 32> Sha256(std::string_view bytes) {
    return Hash<32>(EVP_sha256(), bytes);
}

std::array<std::uint8_t, 32> HmacSha256(std::string_view key, std::string_view message) {
    std::array<std::uint8_t, 32> out{};
    unsigned int size = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), out.data(), &size);
    return out;
}

std::string HexLower(const std::uint8_t* bytes, std::size_t size) {
    return Hex(bytes, size, "0123456789abcdef");
}
std::string HexUpper(const std::uint8_t* bytes, std::size_t size) {
    return Hex(bytes, size, "0123456789ABCDEF");
}

}  // namespace Engine::Digest
