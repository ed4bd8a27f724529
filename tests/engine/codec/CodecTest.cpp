/*
 * Checks the Base64, gzip and digest helpers against known answers and damaged input. The decoders
 * report failure through a result that tests as false, so each test asserts success before it
 * dereferences the bytes.
 */
#include <gtest/gtest.h>

#include "engine/codec/Base64.h"
#include "engine/codec/Digest.h"
#include "engine/codec/Gzip.h"

namespace {

TEST(Base64, KnownVectors) {
    // The inputs grow by one byte at a time, so one-character and two-character padding each occur
    // twice.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Engine::Base64::Encode(std::string_view(plain)), encoded);
        const auto decoded = Engine::Base64::Decode(encoded);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
}

TEST(Base64, RejectsMalformedText) {
    // In order: a length that is no multiple of four, too much padding, a character outside the
    // alphabet, data after padding, and padding in front.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "Zg==Zg==", "=Zm9"}) {
        EXPECT_FALSE(Engine::Base64::Decode(bad)) << bad;
    }
}

TEST(Gzip, RoundTripAndRejectsDamage) {
    const std::string text(5000, 'a');
    auto packed = Engine::Gzip::Compress(text);
    ASSERT_TRUE(packed);
    // Even an empty gzip stream has a 10-byte header and an 8-byte trailer.
    ASSERT_GE(packed->size(), 18u);
    EXPECT_EQ(packed->at(0), 0x1f);
    EXPECT_EQ(packed->at(1), 0x8b);
    auto unpacked = Engine::Gzip::Decompress(*packed);
    ASSERT_TRUE(unpacked);
    EXPECT_EQ(std::string(unpacked->begin(), unpacked->end()), text);

    auto truncated = *packed;
    // The last four bytes hold the uncompressed length.
    truncated.resize(truncated.size() - 4);
    EXPECT_FALSE(Engine::Gzip::Decompress(truncated));
    auto trailing = *packed;
    trailing.push_back(0);
    EXPECT_FALSE(Engine::Gzip::Decompress(trailing));
    auto flipped = *packed;
    // The trailer is four CRC bytes followed by four length bytes, so size - 6 lands on the third
    // CRC byte.
    flipped[flipped.size() - 6] ^= 0xff;  // CRC no longer matches
    EXPECT_FALSE(Engine::Gzip::Decompress(flipped));
}

TEST(Digest, KnownVectors) {
    EXPECT_EQ(Engine::Digest::HexLower(Engine::Digest::Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(
        Engine::Digest::HexLower(Engine::Digest::HmacSha256("key", "The quick brown fox jumps over the lazy dog")),
        "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
}

}  // namespace
