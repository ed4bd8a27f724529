#include "app/backend/RequestSignature.h"

#include <openssl/crypto.h>

#include "engine/codec/Base64.h"
#include "engine/codec/Digest.h"

namespace RefBackend {

std::string AsSignedBytes(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead < 0x80) {
            bytes.push_back(static_cast<char>(lead));
            ++at;
            continue;
        }
        const std::size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                                   : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xC2 && lead <= 0xDF ? 2
                                                                  : 0;
        bool wellFormed = length != 0 && at + length <= utf8.size();
        for (std::size_t i = 1; wellFormed && i < length; ++i) {
            wellFormed = (static_cast<unsigned char>(utf8[at + i]) & 0xC0) == 0x80;
        }
        if (!wellFormed) {
            bytes.push_back('?');  // a stray byte stands for one character
            ++at;
            continue;
        }
        // Characters outside the basic plane are two UTF-16 units, so two marks.
        bytes.append(length == 4 ? "??" : "?");
        at += length;
    }
    return bytes;
}

std::string SignRequestData(std::string_view creationKey, std::string_view requestData) {
    const auto mac = Engine::Digest::HmacSha256(AsSignedBytes(creationKey), AsSignedBytes(requestData));
    return Engine::Base64::Encode(std::span<const std::uint8_t>(mac.data(), mac.size()));
}

bool SignaturesEqual(std::string_view expected, std::string_view given) {
    return expected.size() == given.size() && CRYPTO_memcmp(expected.data(), given.data(), expected.size()) == 0;
}

}  // namespace RefBackend
