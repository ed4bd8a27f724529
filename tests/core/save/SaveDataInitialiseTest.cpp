/*
 * Checks how the save manager registers its buckets when it is initialised. The fixture's delegate
 * supplies project buckets, which are added after the core ones, and lookups by key and by storage
 * key must then lead to the same bucket. Two kinds of clash have different outcomes: a key
 * declared by two buckets makes initialisation fail, while a repeated storage key merely drops the
 * later bucket with a warning.
 */
#include <gtest/gtest.h>

#include "core/save/buckets/BucketAudio.h"
#include "core/save/buckets/BucketBank.h"
#include "engine/log/Log.h"
#include "tests/core/save/SaveTestBuckets.h"

namespace {

TEST(SaveDataInitialise, RegistersCoreBucketsThenProjectBucketsInOrder) {
    SaveTest::Fixture fixture;
    // Buckets pushed here end up behind the fixture's own test bucket, which is why BUCKET_BANK is
    // last in the expected list.
    fixture.delegate.extra.push_back(std::make_unique<ZBCore::BucketBank>());
    auto save = fixture.Make();
    ASSERT_TRUE(save);
    std::vector<std::string> storageKeys;
    for (const auto& bucket : save->Buckets()) storageKeys.emplace_back(bucket->GetBucketKey());
    const std::vector<std::string> expected{"BUCKET_DEVICE",
                                            "BUCKET_USE_STATS",
                                            "BUCKET_DEBUG",
                                            "BUCKET_GAME_CORE",
                                            "BUCKET_CORE",
                                            "GDPR",
                                            "Audio",
                                            "BUCKET_RATING",
                                            "BUCKET_HAPTIC_MANAGER",
                                            "BUCKET_CLIENT_AB",
                                            "BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE",
                                            "BUCKET_ANALYTICS",
                                            "BUCKET_TEST",
                                            "BUCKET_BANK"};
    // The whole list is compared, so adding, removing or moving a core bucket means updating it.
    EXPECT_EQ(storageKeys, expected);
    EXPECT_EQ(save->GetBucketForKey("bank_currency_ammount"), save->GetBucketForStorageKey("BUCKET_BANK"));
    EXPECT_EQ(save->GetBucketForKey("time_agreed_"), save->GetBucketForStorageKey("GDPR"));
}

TEST(SaveDataInitialise, KeyDeclaredByTwoBucketsStopsInitialisation) {
    SaveTest::Fixture fixture;
    fixture.prefs->SetString("Audio", R"({"MUSIC_ENABLED":0})");
    fixture.delegate.extra.push_back(
        std::make_unique<SaveTest::BucketCustom>("BUCKET_GAME", std::vector<std::string>{"level", "MUSIC_ENABLED"}));
    // The manager is built directly instead of through Make, so the result of Initialise and the
    // state after a failure can both be examined.
    ZBCore::SaveDataManager save(*fixture.prefs);
    Engine::LogCapture log;
    EXPECT_FALSE(save.Initialise(&fixture.delegate));
    // This must be an ASSERT, since front() below needs at least one line. The message has to name
    // the key and both buckets that claim it.
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    const std::string message = log.Lines().front().message;
    EXPECT_NE(message.find("\"MUSIC_ENABLED\""), std::string::npos) << message;
    EXPECT_NE(message.find("\"Audio\""), std::string::npos) << message;
    EXPECT_NE(message.find("\"BUCKET_GAME\""), std::string::npos) << message;
    // Nothing is half wired: no bucket answers, nothing loaded.
    EXPECT_FALSE(save.IsInitialised());
    // "level" clashes with nothing, yet it must be missing too, because one clash undoes the whole
    // registration.
    EXPECT_EQ(save.GetBucketForKey("level"), nullptr);
    // The stored value is 0, so a loaded bucket would answer false. Getting the default true shows
    // that nothing was read.
    EXPECT_TRUE(save.GetBool(ZBCore::BucketAudio::MUSIC_ENABLED, "", true));
}

TEST(SaveDataInitialise, SecondBucketWithARegisteredStorageKeyIsIgnored) {
    SaveTest::Fixture fixture;
    fixture.delegate.extra.push_back(
        std::make_unique<SaveTest::BucketCustom>("Audio", std::vector<std::string>{"volume"}));
    // Registration happens inside Make, so the capture has to exist before it.
    Engine::LogCapture log;
    auto save = fixture.Make();
    ASSERT_TRUE(save);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "\"Audio\""));
    // The ignored bucket's keys are dropped with it and not merged into the first Audio bucket,
    // whose own key still resolves.
    EXPECT_EQ(save->GetBucketForKey("volume"), nullptr);
    EXPECT_NE(save->GetBucketForKey("MUSIC_ENABLED"), nullptr);
}

}  // namespace
