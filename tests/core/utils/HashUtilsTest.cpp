/*
 * Compares the hashing helpers with fixed digests and with each other. Text is reduced to ASCII
 * before it is signed, so the reduction is tested on its own and then through the signatures. The
 * reusable signer is held to the one-shot GetHMAC, which is itself tied to known values.
 */
#include <gtest/gtest.h>

#include "core/utils/HashUtils.h"

namespace {

using ZBCore::HashUtils;

TEST(HashUtils, GetHMACIsBase64OfHmacSha256) {
    struct Case {
        const char* key;
        const char* message;
        const char* expected;
    };
    const Case cases[] = {
        {"Jefe", "what do ya want for nothing?", "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM="},  // RFC 4231 case 2
        {"", "", "thNnmggU2ex3L5XXeMNfxf8Wl8STcVZTxscSFEKSxa0="},
        {"1700000000000", "12345", "ymo6HVux9Qgihz9+gXBf9dZAIfht3YQ0mm/wwFT/E2M="},
    };
    for (const Case& row : cases) {
        const std::string hmac = HashUtils::GetHMAC(row.key, row.message);
        EXPECT_EQ(hmac, row.expected) << row.key << " / " << row.message;
        // SHA-256 gives 32 bytes, and Base64 turns each started group of 3 into 4 characters: 11
        // groups make 44, padding included.
        EXPECT_EQ(hmac.size(), 44u);
    }
}

TEST(HashUtils, TextIsReducedToAsciiWithOneQuestionMarkPerCharacter) {
    EXPECT_EQ(HashUtils::ToAscii("caf\xC3\xA9"), "caf?");                   // two-byte character
    EXPECT_EQ(HashUtils::ToAscii("\xF0\x9F\x98\x80!"), "?!");               // four-byte character
    EXPECT_EQ(HashUtils::ToAscii(std::string("a\xFF") + "b\xC3"), "a?b?");  // stray and cut-off bytes
    // The sequence lacks its third byte, so its two bytes count separately, and the letter after
    // them must not be swallowed.
    EXPECT_EQ(HashUtils::ToAscii(std::string("\xE2\x82") + "x"), "??x");    // a cut-off sequence, byte by byte
    // Byte patterns that only look like a sequence are no character either.
    EXPECT_EQ(HashUtils::ToAscii("\xC0\xAF"), "??");            // overlong "/"
    EXPECT_EQ(HashUtils::ToAscii("\xED\xA0\x80"), "???");       // UTF-16 surrogate
    EXPECT_EQ(HashUtils::ToAscii("\xF4\x90\x80\x80"), "????");  // above U+10FFFF
    EXPECT_EQ(HashUtils::GetHMAC("k", "caf\xC3\xA9"), "jsAkv7Aatrm5uSNlr0WlmhRuZfX32TW1+mIHYD3umcI=");
    // The key is reduced like the message, so keys that differ only in non-ASCII characters can
    // give the same signature.
    EXPECT_EQ(HashUtils::GetHMAC("k\xC3\xA9", "m"), HashUtils::GetHMAC("k?", "m"));
}

TEST(HashUtils, CalculateMD5HashIsUpperCaseHex) {
    EXPECT_EQ(HashUtils::CalculateMD5Hash(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(HashUtils::CalculateMD5Hash("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(HashUtils::CalculateMD5Hash("caf\xC3\xA9"), "333027B148FC48B3494F9B895F9C857A");
}

TEST(HashUtils, ASignerGivesTheSameSignaturesAsGetHMAC) {
    for (const char* key : {"creation-key", "", "k\xC3\xA9y"}) {
        // One signer serves all four messages, so anything a Sign() call left behind would spoil
        // the next signature.
        ZBCore::HmacSigner signer(key);
        for (const char* message : {"", "{\"args\":{}, \"time\":1, \"uri\":\"u\"}", "caf\xC3\xA9", "again"}) {
            EXPECT_EQ(signer.Sign(message), HashUtils::GetHMAC(key, message)) << key << " / " << message;
        }
    }
}

}  // namespace
