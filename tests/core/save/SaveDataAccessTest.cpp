/*
 * Checks how SaveDataManager reads, writes and deletes typed values. Values live in buckets chosen
 * by their base key and reach the preference store when the manager saves. Most tests change
 * values through one manager, then look at the store or build a second manager on it to see what
 * was really kept. The table of getters also covers conversions, type mismatches and the fallback
 * to plain store entries held outside the buckets.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "core/save/buckets/BucketAudio.h"
#include "engine/log/Log.h"
#include "tests/core/save/SaveTestBuckets.h"

namespace {

using ZBCore::SaveDataManager;

// One row of the getter table. The arrange step fills the manager, the plain store or both; read
// turns the answer into text so that one table can compare every type. The error flag covers the
// read alone.
struct AccessCase {
    const char* what;
    std::function<void(SaveDataManager&, Engine::PreferenceStore&)> arrange;
    std::function<std::string(const SaveDataManager&)> read;
    std::string expected;
    bool logsError;
};

// Used for the expected value as well as the answer, so both are rounded alike. It keeps six
// decimals, too few for a value such as 1.0e-7, which the reload test compares as a float.
std::string Text(float value) {
    return std::to_string(value);
}

TEST(SaveDataAccess, TypedGettersAndTheirFallbacks) {
    const auto none = [](SaveDataManager&, Engine::PreferenceStore&) {};
    // Some rows do not answer the default. A text such as 12ab read as a long is logged and gives
    // 0, not 7, and the int 2 read as a bool is false even though the default is true. A plain
    // store entry of another type counts as absent, so its default comes without an error.
    const AccessCase cases[] = {
        // Stored values read back by their own getter.
        {"int", [](auto& s, auto&) { s.SetInt("k", "", 5); },
         [](auto& s) { return std::to_string(s.GetInt("k", "", 0)); }, "5", false},
        {"bool", [](auto& s, auto&) { s.SetBool("k", "", true); },
         [](auto& s) { return std::to_string(s.GetBool("k", "", false)); }, "1", false},
        {"float", [](auto& s, auto&) { s.SetFloat("fa", "", 2.5f); },
         [](auto& s) { return Text(s.GetFloat("fa", "", 0)); }, Text(2.5f), false},
        {"long", [](auto& s, auto&) { s.SetLong("l", "", -9000000000); },
         [](auto& s) { return std::to_string(s.GetLong("l", "", 0)); }, "-9000000000", false},
        {"string", [](auto& s, auto&) { s.SetString("s", "", "hi"); },
         [](auto& s) { return s.GetString("s", "", "d"); }, "hi", false},
        // Accepted conversions.
        {"float getter on an int", [](auto& s, auto&) { s.SetInt("k", "", 3); },
         [](auto& s) { return Text(s.GetFloat("k", "", 0)); }, Text(3.0f), false},
        {"bool of an int other than 1", [](auto& s, auto&) { s.SetInt("k", "", 2); },
         [](auto& s) { return std::to_string(s.GetBool("k", "", true)); }, "0", false},
        {"string getter on a long", [](auto& s, auto&) { s.SetLong("l", "", 42); },
         [](auto& s) { return s.GetString("l", "", "d"); }, "42", false},
        // Type mismatches: logged, default answered.
        {"int getter on a text", [](auto& s, auto&) { s.SetString("k", "", "5"); },
         [](auto& s) { return std::to_string(s.GetInt("k", "", -1)); }, "-1", true},
        {"int getter on a float", [](auto& s, auto&) { s.SetFloat("k", "", 1.5f); },
         [](auto& s) { return std::to_string(s.GetInt("k", "", -1)); }, "-1", true},
        {"float getter on a text", [](auto& s, auto&) { s.SetString("fa", "", "x"); },
         [](auto& s) { return Text(s.GetFloat("fa", "", 9)); }, Text(9), true},
        {"string getter on an int", [](auto& s, auto&) { s.SetInt("s", "", 1); },
         [](auto& s) { return s.GetString("s", "", "d"); }, "d", true},
        {"long getter on an int", [](auto& s, auto&) { s.SetInt("l", "", 1); },
         [](auto& s) { return std::to_string(s.GetLong("l", "", 7)); }, "7", true},
        {"long getter on a non-number text", [](auto& s, auto&) { s.SetString("l", "", "12ab"); },
         [](auto& s) { return std::to_string(s.GetLong("l", "", 7)); }, "0", true},
        // Absent from the bucket: the plain store under the base key answers.
        {"plain int", [](auto&, auto& p) { p.SetInt("k", 11); },
         [](auto& s) { return std::to_string(s.GetInt("k", "", 0)); }, "11", false},
        {"plain int under the base key only", [](auto&, auto& p) { p.SetInt("k", 11); },
         [](auto& s) { return std::to_string(s.GetInt("k", "sub", 0)); }, "11", false},
        {"plain float", [](auto&, auto& p) { p.SetFloat("fa", 0.75f); },
         [](auto& s) { return Text(s.GetFloat("fa", "", 0)); }, Text(0.75f), false},
        {"plain string", [](auto&, auto& p) { p.SetString("s", "old"); },
         [](auto& s) { return s.GetString("s", "", "d"); }, "old", false},
        {"plain value of another type", [](auto&, auto& p) { p.SetString("k", "5"); },
         [](auto& s) { return std::to_string(s.GetInt("k", "", -1)); }, "-1", false},
        {"no plain fallback for longs", [](auto&, auto& p) { p.SetString("l", "77"); },
         [](auto& s) { return std::to_string(s.GetLong("l", "", 3)); }, "3", false},
        {"bucket value beats the plain one",
         [](auto& s, auto& p) {
             // Both places hold the key, and the 4 shows that the bucket is asked first.
             p.SetInt("k", 11);
             s.SetInt("k", "", 4);
         },
         [](auto& s) { return std::to_string(s.GetInt("k", "", 0)); }, "4", false},
        {"absent everywhere", none, [](auto& s) { return std::to_string(s.GetInt("k", "", 8)); }, "8", false},
        // Keys no bucket declares: quiet defaults, setters ignored, no plain fallback.
        {"unknown key",
         [](auto& s, auto& p) {
             // Neither write can be seen: the manager ignores the undeclared key, and the plain 2
             // is not consulted, so the default 6 is answered.
             s.SetInt("nobody", "", 1);
             p.SetInt("nobody", 2);
         },
         [](auto& s) { return std::to_string(s.GetInt("nobody", "", 6)); }, "6", false},
        {"unknown key has no bucket", none,
         [](auto& s) { return std::to_string(s.GetBucketForKey("nobody") == nullptr); }, "1", false},
    };
    for (const AccessCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows reuse the same few keys, so each gets its own store and manager.
        SaveTest::Fixture fixture;
        auto save = fixture.Make();
        ASSERT_TRUE(save);
        c.arrange(*save, *fixture.prefs);
        // Capturing starts after the arrange step, so only errors logged by the read are counted.
        Engine::LogCapture log;
        EXPECT_EQ(c.read(*save), c.expected);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.logsError ? 1u : 0u);
    }
}

// The stored key is the base key followed by the sub-key, so k with a becomes ka. The variants do
// not stand in for each other: with only ka set, k alone and k with b answer their defaults.
TEST(SaveDataAccess, SubKeyIsPartOfTheStoredKey) {
    SaveTest::Fixture fixture;
    auto save = fixture.Make();
    save->SetInt("k", "a", 5);
    EXPECT_EQ(save->GetInt("k", "a", 0), 5);
    EXPECT_EQ(save->GetInt("k", "", 0), 0);
    EXPECT_EQ(save->GetInt("k", "b", 0), 0);
    ASSERT_TRUE(save->GetBucketForKey("k"));
    EXPECT_TRUE(save->GetBucketForKey("k")->GetValue("ka"));
    // A sub-keyed value lives in the bucket of its base key, even when the full key
    // spells another declared key.
    save->SetInt("k", "list", 1);
    EXPECT_EQ(save->GetBucketForKey("k")->GetValue("klist")->NumberAsDouble(), 1);
}

TEST(SaveDataAccess, ValuesSurviveSaveAndReload) {
    SaveTest::Fixture fixture;
    {
        auto save = fixture.Make();
        // A double would round this to 9007199254740992, so getting it back exactly shows that
        // longs are not read through a double.
        save->SetLong("l", "", 9007199254740993);  // beyond 32 bits and beyond a double's exact range
        save->SetLong("l", "min", INT64_MIN);
        save->SetFloat("fa", "", 2.0f);         // written as "2", read back as an integer
        save->SetFloat("fa", "tiny", 1.0e-7f);  // exponent form
        save->SetInt("k", "", INT_MIN);         // read back as a 64-bit number
        save->SetInt("k", "max", INT_MAX);
        save->SetString("s", "", "");
        ASSERT_TRUE(save->Save());
    }
    // The first manager is gone by now, so these answers can only come from the saved text.
    auto save = fixture.Make();
    EXPECT_EQ(save->GetLong("l", "", 0), 9007199254740993);
    EXPECT_EQ(save->GetLong("l", "min", 0), INT64_MIN);
    EXPECT_EQ(save->GetFloat("fa", "", 0), 2.0f);
    EXPECT_EQ(save->GetFloat("fa", "tiny", 0), 1.0e-7f);
    EXPECT_EQ(save->GetInt("k", "", 0), INT_MIN);
    EXPECT_EQ(save->GetInt("k", "max", 0), INT_MAX);
    EXPECT_EQ(save->GetString("s", "", "d"), "");
}

// A bucket is written only if it changed since its last save. Code that edits the store directly
// can therefore be overwritten later, or go unnoticed until then.
TEST(SaveDataAccess, OnlyChangedBucketsAreWritten) {
    SaveTest::Fixture fixture;
    auto save = fixture.Make();
    save->SetInt("k", "", 1);
    save->SaveToDisk();
    EXPECT_TRUE(fixture.prefs->HasKey("BUCKET_TEST"));
    EXPECT_FALSE(fixture.prefs->HasKey("Audio"));  // never changed, never written

    // Marks the stored text so a rewrite would show.
    fixture.prefs->SetString("BUCKET_TEST", "sentinel");
    save->SaveToDisk();
    EXPECT_EQ(fixture.prefs->FindString("BUCKET_TEST"), "sentinel");
    // Neither a read nor deleting a key that is not there counts as a change, so the sentinel
    // survives the next save.
    save->GetInt("k", "", 0);
    save->DeleteKey("k", "not there");
    save->SaveToDisk();
    EXPECT_EQ(fixture.prefs->FindString("BUCKET_TEST"), "sentinel");
    save->SetInt("k", "", 1);  // same value, but a set always counts as a change
    save->SaveToDisk();
    EXPECT_NE(fixture.prefs->FindString("BUCKET_TEST"), "sentinel");
}

// Deleting a missing key must leave the pending change of k from 1 to 3 in place. After the reload
// k is 3, and the removed sub-key gone answers its default, -1.
TEST(SaveDataAccess, DeleteKeyOfAMissingKeyKeepsEarlierUnsavedChanges) {
    SaveTest::Fixture fixture;
    {
        auto save = fixture.Make();
        save->SetInt("k", "", 1);
        save->SetInt("k", "gone", 2);
        ASSERT_TRUE(save->Save());
        save->SetInt("k", "", 3);
        save->DeleteKey("k", "missing");
        save->DeleteKey("k", "gone");
        ASSERT_TRUE(save->Save());
    }
    auto save = fixture.Make();
    EXPECT_EQ(save->GetInt("k", "", 0), 3);
    EXPECT_EQ(save->GetInt("k", "gone", -1), -1);
}

TEST(SaveDataAccess, PlainMusicEnabledAnswersUntilTheBucketHoldsIt) {
    SaveTest::Fixture fixture;
    fixture.prefs->SetInt("MUSIC_ENABLED", 0);  // written by an older version
    auto save = fixture.Make();
    // The default is true, so the false comes from the plain entry 0. SFX_ENABLED has no entry in
    // either place and answers its default.
    EXPECT_FALSE(save->GetBool(ZBCore::BucketAudio::MUSIC_ENABLED, "", true));
    EXPECT_TRUE(save->GetBool(ZBCore::BucketAudio::SFX_ENABLED, "", true));
    save->SetBool(ZBCore::BucketAudio::MUSIC_ENABLED, "", true);
    EXPECT_TRUE(save->GetBool(ZBCore::BucketAudio::MUSIC_ENABLED, "", false));
    // Only the bucket's value is removed. The plain 0 is still in the store and answers again, so
    // deleting a key does not always bring back the default.
    save->DeleteKey(ZBCore::BucketAudio::MUSIC_ENABLED, "");
    EXPECT_FALSE(save->GetBool(ZBCore::BucketAudio::MUSIC_ENABLED, "", true));
}

TEST(SaveDataAccess, DeleteAllEmptiesEveryBucketAndItsStoredEntry) {
    SaveTest::Fixture fixture;
    {
        auto save = fixture.Make();
        save->SetInt("k", "", 1);
        save->SetBool(ZBCore::BucketAudio::MUSIC_ENABLED, "", false);
        ASSERT_TRUE(save->Save());
        // Takes effect in the store at once, without another Save. The manager stays usable: the 2
        // set afterwards is saved and loaded as usual.
        save->DeleteAll();
        EXPECT_FALSE(fixture.prefs->HasKey("BUCKET_TEST"));
        EXPECT_EQ(save->GetInt("k", "", 9), 9);
        save->SetInt("k", "", 2);
        ASSERT_TRUE(save->Save());
    }
    auto save = fixture.Make();
    EXPECT_EQ(save->GetInt("k", "", 0), 2);
    // The false saved earlier is gone with its bucket, so the default is answered.
    EXPECT_TRUE(save->GetBool(ZBCore::BucketAudio::MUSIC_ENABLED, "", true));
}

TEST(SaveDataAccess, PauseSavesOnlyWhenPausingAndQuitAlwaysSaves) {
    SaveTest::Fixture fixture;
    auto save = fixture.Make();
    save->SetInt("k", "", 1);
    // Passing false means the application is resuming. Nothing is written then, and the change
    // stays pending for the next pause or quit.
    save->DoOnApplicationPause(false);
    EXPECT_FALSE(fixture.prefs->HasKey("BUCKET_TEST"));
    save->DoOnApplicationPause(true);
    EXPECT_TRUE(fixture.prefs->HasKey("BUCKET_TEST"));
    save->SetInt("k", "", 2);
    save->DoOnApplicationQuit();
    EXPECT_EQ(fixture.Make()->GetInt("k", "", 0), 2);  // a fresh manager loads what quit saved
}

}  // namespace
