/*
 * Turns the key and the request text into the bytes clients sign, computes the MAC over them and
 * compares signatures.
 */
#include "app/backend/RequestSignature.h"

#include <openssl/crypto.h>

#include "engine/codec/Base64.h"
#include "engine/codec/Digest.h"
#include "engine/text/Utf8.h"

namespace RefBackend {

std::string AsSignedBytes(std::string_view utf8) {
    std::string bytes;
    // Enough for the result: no character yields more marks than it has UTF-8 bytes.
    bytes.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead < 0x80) {
            bytes.push_back(static_cast<char>(lead));
            ++at;
            continue;
        }
        // A stray or ill-formed byte stands for one character.
        const Engine::Utf8::Decoded decoded = Engine::Utf8::DecodeAt(utf8, at, Engine::Utf8::Invalid::ReplaceEachByte);
        // Characters outside the basic plane are two UTF-16 units, so two marks.
        bytes.append(decoded.valid && decoded.code >= 0x10000 ? "??" : "?");
        at += decoded.length;
    }
    return bytes;
}

std::string SignRequestData(std::string_view creationKey, std::string_view requestData) {
    const auto mac = Engine::Digest::HmacSha256(AsSignedBytes(creationKey), AsSignedBytes(requestData));
    return Engine::Base64::Encode(std::span<const std::uint8_t>(mac.data(), mac.size()));
}

bool SignaturesEqual(std::string_view expected, std::string_view given) {
    // The length test must come first, since the comparison reads expected.size() bytes from both
    // texts. It gives nothing away: 32 MAC bytes make 44 Base64 characters for any key.
    return expected.size() == given.size() && CRYPTO_memcmp(expected.data(), given.data(), expected.size()) == 0;
}

}  // namespace RefBackend
