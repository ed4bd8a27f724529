/*
 * Pins the exact bytes of stored save data, so a change that would break existing saves shows up
 * here. The tests set values, save, and pull the stored string from the fixture's preferences.
 * InnerText checks the envelope and hands its data to DecodeBase64 and then Gunzip, which yields
 * the table text to compare. The remaining tests look at the holder text of collections in memory
 * and at loading tables that are not compressed.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "core/save/buckets/BucketGDPR.h"
#include "tests/core/save/SaveTestBuckets.h"

namespace {

// Decoders written here on purpose, so the stored bytes are checked against the
// standards rather than against our own codec.
std::string DecodeBase64(std::string_view text) {
    // A character's position here is its 6-bit value, so the order of the letters matters.
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    EXPECT_EQ(text.size() % 4, 0u) << "Base64 text must be padded";
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        const std::size_t index = kAlphabet.find(c);
        EXPECT_NE(index, std::string_view::npos) << "not a Base64 character: " << c;
        // Each character adds 6 bits, and a byte is taken once 8 are there. For "TW", 19 and 22
        // give 1238 with 12 bits; shifting right by 4 leaves 77, which is 'M', and 4 bits wait for
        // the next character.
        buffer = (buffer << 6) | static_cast<unsigned>(index);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

std::string Gunzip(const std::string& bytes) {
    // 18 bytes is the smallest gzip frame: a 10-byte header and an 8-byte trailer.
    EXPECT_GE(bytes.size(), 18u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x1F);  // gzip magic
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x8B);
    z_stream stream{};
    EXPECT_EQ(inflateInit2(&stream, 16 + MAX_WBITS), Z_OK);  // gzip wrapper only
    // The output buffer is fixed at 65536 bytes. A longer text would not reach Z_STREAM_END in the
    // single inflate call, so larger test data needs a larger buffer.
    std::string out(1 << 16, '\0');
    stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    EXPECT_EQ(stream.avail_in, 0u) << "bytes after the gzip stream";
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return out;
}

// The inner table text of a stored envelope, checking the envelope byte for byte.
std::string InnerText(const std::string& stored) {
    const std::string head = R"({"version":"1.0.0.1493", "compressed":true, "data":")";
    EXPECT_EQ(stored.substr(0, head.size()), head) << stored;
    EXPECT_EQ(stored.substr(stored.size() - 2), "\"}") << stored;
    // The expectations above do not stop the function. Returning here keeps the length subtraction
    // below from wrapping round on a short text.
    if (stored.size() < head.size() + 2) return {};
    return Gunzip(DecodeBase64(std::string_view(stored).substr(head.size(), stored.size() - head.size() - 2)));
}

TEST(SaveDataFormat, BucketIsStoredAsGzippedBase64JsonEnvelope) {
    SaveTest::Fixture fixture;
    auto save = fixture.Make();
    save->SetInt("k", "", 5);
    save->SetFloat("fa", "", 2.5f);
    // Longs are stored as quoted text, as the expected string below shows, while ints and floats
    // are stored as bare numbers.
    save->SetLong("l", "", 123456789012);
    save->SetString("s", "", "quote\" back\\ tab\t new\n e\xC3\xA9 \xF0\x9F\x98\x80 /");
    // Key and sub key are joined without a separator, giving "fax". 0.1f is written with 15
    // significant digits, as 0.100000001490116.
    save->SetFloat("fa", "x", 0.1f);
    save->SetInt("k", "", -7);  // replaces in place: member order stays as first set
    save->SaveToDisk();

    const auto stored = fixture.prefs->FindString("BUCKET_TEST");
    ASSERT_TRUE(stored);
    EXPECT_EQ(InnerText(*stored),
              R"({"k":-7, "fa":2.5, "l":"123456789012", )"
              R"("s":"quote\" back\\ tab\t new\n e\u00e9 \ud83d\ude00 /", "fax":0.100000001490116})");
}

TEST(SaveDataFormat, CoreBucketStoresBoolsAsIntsAndSubKeysInTheFullKey) {
    SaveTest::Fixture fixture;
    auto save = fixture.Make();
    // The sub key follows the bucket's key directly, so the stored name is agreed_policy_2, and
    // true is stored as 1.
    save->SetBool(ZBCore::BucketGDPR::AGREED, "policy_2", true);
    save->SetLong(ZBCore::BucketGDPR::TIME_AGREED, "policy_2", -5);
    save->SetBool(ZBCore::BucketGDPR::AGREED, "policy_1", false);
    save->SaveToDisk();
    const auto stored = fixture.prefs->FindString("GDPR");
    ASSERT_TRUE(stored);
    EXPECT_EQ(InnerText(*stored), R"({"agreed_policy_2":1, "time_agreed_policy_2":"-5", "agreed_policy_1":0})");
}

TEST(SaveDataFormat, ListAndDictionaryHoldersAreJsonText) {
    SaveTest::Fixture fixture;
    auto save = fixture.Make();
    save->SetList<int>("list", "", {3, 1, 2});
    save->SetDictionary<std::string, float>("dict", "", {{"b", 2.0f}, {"a", 0.5f}});
    const ZBCore::BucketBase* bucket = save->GetBucketForKey("list");
    ASSERT_TRUE(bucket);
    EXPECT_EQ(*bucket->GetValue("list")->AsString(), R"({"savedList":[3, 1, 2]})");
    // std::map sorts its keys, so "a" comes first although "b" was listed first, and the values
    // follow the same order. The whole float 2.0f is written as 2.
    EXPECT_EQ(*bucket->GetValue("dict")->AsString(), R"({"key":["a", "b"], "value":[0.5, 2]})");
}

TEST(SaveDataFormat, ReadsPlainTablesAndEnvelopesNotMarkedCompressed) {
    // Three ways to be read as a plain table: no flag, a false flag, and a flag that is the number
    // 1 instead of a boolean. In the last two the table sits beside the flag, not under "data".
    for (const char* stored : {R"({"k":7})", R"({"compressed":false, "k":7})", R"({"k":7, "compressed":1})"}) {
        SCOPED_TRACE(stored);
        SaveTest::Fixture fixture;
        fixture.prefs->SetString("BUCKET_TEST", stored);
        auto save = fixture.Make();
        EXPECT_EQ(save->GetInt("k", "", 0), 7);
    }
}

}  // namespace
