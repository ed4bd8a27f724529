#pragma once
// Keyed hashes and digests in the exact text forms the backend and the save data
// expect: both take text, reduce it to 7-bit ASCII first, and answer text.

#include <memory>
#include <string>
#include <string_view>

namespace ZBCore {

class HashUtils {
public:
    // Base64 (with padding, 44 characters) of HMAC-SHA256 over the ASCII forms of
    // key and message.
    static std::string GetHMAC(std::string_view key, std::string_view message);
    // MD5 of the ASCII form of the text as 32 upper-case hexadecimal digits.
    static std::string CalculateMD5Hash(std::string_view text);
    // The text as 7-bit ASCII bytes: every UTF-8 sequence that is not ASCII (and
    // every byte that is not valid UTF-8) becomes one "?".
    static std::string ToAscii(std::string_view text);
};

// GetHMAC with one key for many messages: the keyed state is prepared once, which
// makes each signature several times cheaper than a one-shot HMAC. Same results
// as GetHMAC(key, message).
class HmacSigner {
public:
    explicit HmacSigner(std::string_view key);
    ~HmacSigner();
    HmacSigner(const HmacSigner&) = delete;
    HmacSigner& operator=(const HmacSigner&) = delete;

    std::string Sign(std::string_view message);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace ZBCore
