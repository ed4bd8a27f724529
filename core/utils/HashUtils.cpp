/*
 * Computes keyed hashes and digests over the 7-bit form of text. The one-shot functions run their
 * input through ToAscii only when it holds a non-ASCII byte. HmacSigner keys an OpenSSL context in
 * its constructor and restarts it for each ASCII message; when it cannot use that context, it
 * falls back to GetHMAC with the stored key, which signs the same bytes.
 */
#include "core/utils/HashUtils.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>

#include <array>

#include "engine/codec/Base64.h"
#include "engine/codec/Digest.h"
#include "engine/text/Utf8.h"

namespace ZBCore {
namespace {

bool IsAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace

std::string HashUtils::ToAscii(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            out += text[i++];
            continue;
        }
        // One "?" per character; an ill-formed sequence is no character, so one per byte.
        out += '?';
        // Moves past the whole decoded sequence, so a valid three-byte character gives one "?" and
        // not three.
        i += Engine::Utf8::DecodeAt(text, i, Engine::Utf8::Invalid::ReplaceEachByte).length;
    }
    return out;
}

std::string HashUtils::GetHMAC(std::string_view key, std::string_view message) {
    // Backend texts are nearly always ASCII already; skip the copies then.
    const bool plain = IsAscii(key) && IsAscii(message);
    const auto digest =
        plain ? Engine::Digest::HmacSha256(key, message) : Engine::Digest::HmacSha256(ToAscii(key), ToAscii(message));
    return Engine::Base64::Encode(std::span<const std::uint8_t>(digest.data(), digest.size()));
}

std::string HashUtils::CalculateMD5Hash(std::string_view text) {
    return Engine::Digest::HexUpper(IsAscii(text) ? Engine::Digest::Md5(text) : Engine::Digest::Md5(ToAscii(text)));
}

struct HmacSigner::State {
    std::string key;  // ASCII form; used directly only if the keyed context cannot be made
    EVP_MAC* mac = nullptr;
    EVP_MAC_CTX* context = nullptr;
    bool ready = false;

    State() = default;
    State(const State&) = delete;  // owns the OpenSSL objects
    State& operator=(const State&) = delete;
    ~State() {
        // Both calls accept null, so a constructor that got only part of the way needs no special
        // case.
        EVP_MAC_CTX_free(context);
        EVP_MAC_free(mac);
    }
};

HmacSigner::HmacSigner(std::string_view key) : m_state(std::make_unique<State>()) {
    // Reduced once here, so that the context and the GetHMAC fallback start from the same key
    // bytes; reducing an ASCII key again changes nothing.
    m_state->key = IsAscii(key) ? std::string(key) : HashUtils::ToAscii(key);
    m_state->mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    m_state->context = m_state->mac ? EVP_MAC_CTX_new(m_state->mac) : nullptr;
    // A writable array, because the parameter constructor takes a char pointer; the size 0 passed
    // below makes it measure the string itself.
    char digest[] = "SHA256";
    const OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                     OSSL_PARAM_construct_end()};
    m_state->ready =
        m_state->context && EVP_MAC_init(m_state->context, reinterpret_cast<const unsigned char*>(m_state->key.data()),
                                         m_state->key.size(), parameters) == 1;
}

HmacSigner::~HmacSigner() = default;

std::string HmacSigner::Sign(std::string_view message) {
    if (!IsAscii(message)) return HashUtils::GetHMAC(m_state->key, message);
    std::array<std::uint8_t, 32> digest{};
    std::size_t size = 0;
    // A null key restarts the context with the key it already holds.
    const bool signedHere =
        m_state->ready && EVP_MAC_init(m_state->context, nullptr, 0, nullptr) == 1 &&
        EVP_MAC_update(m_state->context, reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1 &&
        EVP_MAC_final(m_state->context, digest.data(), &size, digest.size()) == 1 && size == digest.size();
    if (!signedHere) return HashUtils::GetHMAC(m_state->key, message);
    return Engine::Base64::Encode(std::span<const std::uint8_t>(digest.data(), digest.size()));
}

}  // namespace ZBCore
