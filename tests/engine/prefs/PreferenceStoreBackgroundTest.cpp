// Flushes handed to the store's writer thread: what reaches the file, in which order,
// what a failing disk keeps, and that nothing handed over is lost when the store goes.
// A second store on the same file sees only what was committed.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/FaultVfs.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::LogLevel;
using Engine::PreferenceStore;
using TestSupport::FaultVfs;

// A maker that counts its runs and answers "<prefix><key>" for each key.
PreferenceStore::TextsMaker Maker(std::vector<std::string> keys, std::string prefix, std::atomic<int>* runs) {
    return [keys = std::move(keys), prefix = std::move(prefix), runs] {
        if (runs) ++*runs;
        std::vector<std::string> texts;
        for (const std::string& key : keys) texts.push_back(prefix + key);
        return texts;
    };
}

class PreferenceStoreBackground : public ::testing::Test {
protected:
    std::string Committed(const std::string& key) { return PreferenceStore::Open(m_file)->GetString(key, "(none)"); }

    TestSupport::TempDir m_dir;
    std::filesystem::path m_file = m_dir / "prefs.db";
};

TEST_F(PreferenceStoreBackground, AHandedOverFlushIsWrittenWholeAndNumbered) {
    auto store = PreferenceStore::Open(m_file);
    store->SetInt("stage", 3);
    store->SetString("job", "Jobs.Kid");
    std::atomic<int> runs{0};
    store->SetStringsMadeLater({"bucketA", "bucketB"}, Maker({"bucketA", "bucketB"}, "packed:", &runs));
    EXPECT_EQ(store->FlushesHandedOver(), 0u);
    const std::uint64_t number = store->FlushInBackground();
    EXPECT_EQ(number, 1u);
    EXPECT_EQ(store->FlushesHandedOver(), 1u);
    EXPECT_EQ(store->GetInt("stage"), 3) << "memory answers at once";

    ASSERT_TRUE(store->WaitForWrites());
    EXPECT_EQ(store->FlushesFinished(), 1u);
    EXPECT_EQ(runs.load(), 1) << "made once, on the writer";
    EXPECT_EQ(store->GetString("bucketA"), "packed:bucketA") << "the made text comes back to memory";
    const auto reread = PreferenceStore::Open(m_file);
    EXPECT_EQ(reread->GetInt("stage"), 3);
    EXPECT_EQ(reread->GetString("job"), "Jobs.Kid");
    EXPECT_EQ(reread->GetString("bucketA"), "packed:bucketA");
    EXPECT_EQ(reread->GetString("bucketB"), "packed:bucketB");
}

TEST_F(PreferenceStoreBackground, TheLatestValueOfAKeyWinsWhereverTheOlderOneIs) {
    auto store = PreferenceStore::Open(m_file);
    // Made later, then set plainly before the hand-over: the plain value wins, on disk too.
    std::atomic<int> runs{0};
    store->SetStringsMadeLater({"a", "b"}, Maker({"a", "b"}, "made:", &runs));
    store->SetString("a", "plain");
    // Set plainly, then made later: the made text wins.
    store->SetString("c", "plain");
    store->SetStringsMadeLater({"c"}, Maker({"c"}, "made:", nullptr));
    store->FlushInBackground();
    // Changed while the writer may still be on the first flush: the second flush wins.
    store->SetStringsMadeLater({"b"}, Maker({"b"}, "newer:", nullptr));
    store->DeleteKey("c");
    store->FlushInBackground();
    ASSERT_TRUE(store->WaitForWrites());

    EXPECT_EQ(store->GetString("a"), "plain");
    EXPECT_EQ(store->GetString("b"), "newer:b");
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(Committed("a"), "plain");
    EXPECT_EQ(Committed("b"), "newer:b");
    EXPECT_EQ(Committed("c"), "(none)");
}

TEST_F(PreferenceStoreBackground, AReadBeforeTheFlushMakesTheTextAtOnceAndOnlyOnce) {
    for (const bool inMemory : {false, true}) {
        SCOPED_TRACE(inMemory ? "in memory" : "on a file");
        auto store = inMemory ? PreferenceStore::InMemory() : PreferenceStore::Open(m_file);
        std::atomic<int> runs{0};
        store->SetStringsMadeLater({"k"}, Maker({"k"}, "made:", &runs));
        EXPECT_TRUE(store->HasKey("k"));
        EXPECT_EQ(runs.load(), 0) << "nothing is made before it is needed";
        EXPECT_EQ(store->GetString("k"), "made:k");
        EXPECT_TRUE(store->Flush());
        EXPECT_EQ(runs.load(), 1);
        EXPECT_EQ(store->GetString("k"), "made:k");
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("k"));
    }
    EXPECT_EQ(Committed("k"), "made:k");
}

TEST_F(PreferenceStoreBackground, TheStoreWaitsForWhatWasHandedOverBeforeItGoes) {
    {
        auto store = PreferenceStore::Open(m_file);
        for (int i = 0; i < 50; ++i) {
            store->SetInt("count", i);
            store->SetStringsMadeLater({"bucket"}, Maker({"bucket"}, std::to_string(i) + ":", nullptr));
            store->FlushInBackground();
        }
    }  // gone while the writer may be anywhere in those flushes
    EXPECT_EQ(PreferenceStore::Open(m_file)->GetInt("count", -1), 49);
    EXPECT_EQ(Committed("bucket"), "49:bucket");
}

TEST_F(PreferenceStoreBackground, AWriteFailingOnTheWriterKeepsEverythingAndWritesItLater) {
    {
        FaultVfs vfs;
        auto store = PreferenceStore::Open(m_file);
        store->SetInt("stage", 1);
        ASSERT_TRUE(store->Flush());

        vfs.Set(FaultVfs::Fault::Full);
        Engine::LogCapture log;
        store->SetInt("stage", 2);
        store->SetString("job", "Jobs.Teen");
        store->SetStringsMadeLater({"bucket"}, Maker({"bucket"}, "old:", nullptr));
        store->FlushInBackground();
        EXPECT_FALSE(store->WaitForWrites());
        EXPECT_EQ(store->FlushesFinished(), 2u) << "a failed flush is finished too";
        store->SetInt("stage", 3);
        store->FlushInBackground();
        EXPECT_FALSE(store->WaitForWrites());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "said once, not at every flush";
        EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory"));
        EXPECT_EQ(store->GetInt("stage"), 3);
        EXPECT_EQ(store->GetString("bucket"), "old:bucket");
        EXPECT_EQ(Committed("stage"), "(none)");

        vfs.Set(FaultVfs::Fault::None);
        // The failed flushes' changes go with this one, under its newer values.
        store->SetStringsMadeLater({"bucket"}, Maker({"bucket"}, "new:", nullptr));
        EXPECT_TRUE(store->Flush());
        EXPECT_TRUE(log.Contains(LogLevel::Info, "written again"));
    }
    const auto reread = PreferenceStore::Open(m_file);
    EXPECT_EQ(reread->GetInt("stage"), 3);
    EXPECT_EQ(reread->GetString("job"), "Jobs.Teen");
    EXPECT_EQ(reread->GetString("bucket"), "new:bucket");
}

}  // namespace
