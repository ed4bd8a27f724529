/*
 * Feeds broken stored texts to the save manager and checks how it recovers. The helpers build a
 * stored text layer by layer, as JSON inside gzip inside Base64 inside an envelope, so that each
 * case can break one layer. For each case the damaged bucket must start empty, its text must be
 * copied to a backup key, and other buckets must still load. A control test then confirms that an
 * undamaged text loads without errors or a backup.
 */
#include <gtest/gtest.h>

#include "core/save/buckets/BucketAudio.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Gzip.h"
#include "engine/log/Log.h"
#include "tests/core/save/SaveTestBuckets.h"

namespace {

std::string Envelope(std::string_view data) {
    return R"({"version":"1.0.0.1493", "compressed":true, "data":")" + std::string(data) + "\"}";
}

// The result of Compress is dereferenced unchecked, so a failed compression is not handled here.
std::string Packed(std::string_view inner) {
    return Engine::Base64::Encode(*Engine::Gzip::Compress(inner));
}

// A real stored text of the test bucket.
std::string GoodStoredText() {
    SaveTest::Fixture fixture;
    auto save = fixture.Make();
    // Fills the full keys k0 to k49, each holding its own index. GoodStoredTextLoads relies on k49
    // being 49.
    for (int i = 0; i < 50; ++i) save->SetInt("k", std::to_string(i), i);
    save->SaveToDisk();
    return *fixture.prefs->FindString("BUCKET_TEST");
}

TEST(SaveDataDamage, DamagedBucketIsBackedUpAndStartsEmpty) {
    const std::string good = GoodStoredText();
    // Cuts out the Base64 part. The marker "data":" is 8 characters long, and the length takes off
    // 10: those 8 plus the closing quote and brace.
    const std::string goodData = good.substr(good.find("\"data\":\"") + 8, good.size() - good.find("\"data\":\"") - 10);
    struct Case {
        const char* what;
        std::string stored;
    };
    const Case cases[] = {
        {"not JSON", "not json at all"},
        {"truncated text", good.substr(0, good.size() / 2)},
        {"JSON but not an object", "[1, 2, 3]"},
        {"data is not a text", R"({"compressed":true, "data":5})"},
        {"bad Base64", Envelope("@@not*base64@@")},
        {"Base64 but not gzip", Envelope(Engine::Base64::Encode(std::string_view("plain bytes, no gzip")))},
        {"truncated gzip", Envelope(Engine::Base64::Encode(
                               std::string_view(reinterpret_cast<const char*>(Engine::Base64::Decode(goodData)->data()),
                                                Engine::Base64::Decode(goodData)->size() / 2)))},
        {"unpacked data is not JSON", Envelope(Packed("{\"k\":"))},
        {"unpacked data is not an object", Envelope(Packed("[1]"))},
        {"unreadable number inside", Envelope(Packed("{\"k\":1e5}"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveTest::Fixture fixture;
        fixture.prefs->SetString("BUCKET_TEST", c.stored);
        fixture.prefs->SetString("Audio", R"({"MUSIC_ENABLED":0})");
        // Capturing starts before Make because loading, and so the error about the damage, happens
        // inside it.
        Engine::LogCapture log;
        auto save = fixture.Make();
        ASSERT_TRUE(save);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "\"BUCKET_TEST\""));
        EXPECT_TRUE(save->GetBucketForStorageKey("BUCKET_TEST")->Data().Empty());
        // The stored k1 would be 1 in an intact text, so getting the default -1 shows nothing was
        // salvaged.
        EXPECT_EQ(save->GetInt("k", "1", -1), -1);
        EXPECT_EQ(fixture.prefs->FindString("BUCKET_TEST_DAMAGED"), c.stored);
        // The default is true and the stored value is 0, so false can come only from a loaded
        // Audio bucket.
        EXPECT_FALSE(save->GetBool(ZBCore::BucketAudio::MUSIC_ENABLED, "", true));  // other buckets intact
        // The original text is left in place until the bucket is saved again.
        EXPECT_EQ(fixture.prefs->FindString("BUCKET_TEST"), c.stored);
        save->SetInt("k", "", 1);
        ASSERT_TRUE(save->Save());
        // A later save replaces the damaged text under the main key, so a fresh manager reads 1.
        // The backup must outlive that save.
        EXPECT_EQ(fixture.Make()->GetInt("k", "", 0), 1);
        EXPECT_EQ(fixture.prefs->FindString("BUCKET_TEST_DAMAGED"), c.stored);
    }
}

TEST(SaveDataDamage, GoodStoredTextLoads) {
    SaveTest::Fixture fixture;
    // The text comes from a different fixture, so this load depends on nothing but the stored
    // string.
    fixture.prefs->SetString("BUCKET_TEST", GoodStoredText());
    Engine::LogCapture log;
    auto save = fixture.Make();
    EXPECT_EQ(save->GetInt("k", "49", 0), 49);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_FALSE(fixture.prefs->HasKey("BUCKET_TEST_DAMAGED"));
}

}  // namespace
