/*
 * Checks how server data is merged into local save buckets, first through the save manager with a
 * whole compressed envelope, then on a bare bucket with single numeric keys. The envelope comes
 * from a second bucket of the same kind, so both sides share one storage key and key set. Refused
 * input is expected to return false.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/core/save/SaveTestBuckets.h"

namespace {

TEST(SaveDataServerMerge, LocalValuesWinAndDamagedDataIsRejected) {
    SaveTest::Fixture fixture;
    auto save = fixture.Make();
    save->SetInt("k", "", 1);
    save->SaveToDisk();  // clean, so the merge has to mark the bucket changed
    // Plays the server's side: k clashes with the local 1, while s exists only here, so one merge
    // shows both outcomes.
    SaveTest::BucketTest serverBucket;
    serverBucket.SetValue("k", Engine::Json::Value(std::int32_t{2}));
    serverBucket.SetValue("s", Engine::Json::Value("from server"));
    const std::optional<Engine::Json::Object> envelope = serverBucket.BuildCompressedData();
    ASSERT_TRUE(envelope);

    EXPECT_TRUE(save->HandleServerData("BUCKET_TEST", *envelope));
    EXPECT_EQ(save->GetInt("k", "", 0), 1);
    EXPECT_EQ(save->GetString("s", "", ""), "from server");
    EXPECT_TRUE(save->GetBucketForStorageKey("BUCKET_TEST")->NeedsSaveToDisk());

    // Has the envelope's two fields, but its data cannot be unpacked; the logged error must name
    // the bucket.
    Engine::Json::Object broken;
    broken.Set("compressed", Engine::Json::Value(true));
    broken.Set("data", Engine::Json::Value("###"));
    Engine::LogCapture log;
    EXPECT_FALSE(save->HandleServerData("BUCKET_TEST", broken));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "\"BUCKET_TEST\""));
    // Even a good envelope is refused when no bucket has the storage key.
    EXPECT_FALSE(save->HandleServerData("NO_SUCH_BUCKET", *envelope));
}

TEST(SaveDataServerMerge, CompareKeysGreaterTakesOnlyAGreaterServerNumber) {
    SaveTest::BucketTest bucket;
    Engine::Json::Object server;
    server.Set("k_level", Engine::Json::Value(std::int32_t{5}));
    server.Set("s_level", Engine::Json::Value("5"));
    // Key and suffix join to k_level. A true result also stores the server number: local 7 stays
    // against 5, but 2.5 becomes 5.
    EXPECT_TRUE(bucket.CompareKeysGreater(server, "k", "_level"));  // no local value yet
    bucket.SetValue("k_level", Engine::Json::Value(std::int32_t{7}));
    EXPECT_FALSE(bucket.CompareKeysGreater(server, "k", "_level"));
    EXPECT_EQ(bucket.GetValue("k_level")->NumberAsDouble(), 7);
    bucket.SetValue("k_level", Engine::Json::Value(2.5f));
    EXPECT_TRUE(bucket.CompareKeysGreater(server, "k", "_level"));
    EXPECT_EQ(bucket.GetValue("k_level")->NumberAsDouble(), 5);
    EXPECT_FALSE(bucket.CompareKeysGreater(server, "s", "_level"));  // not a number
}

}  // namespace
