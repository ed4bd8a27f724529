#include <gtest/gtest.h>

#include <fstream>

#include "engine/log/Log.h"
#include "services/analytics/AnalyticLocalStorage.h"
#include "services/analytics/AnalyticPage.h"
#include "tests/services/analytics/PostedWork.h"
#include "tests/support/TempDir.h"

namespace ZBAnalytics {
namespace {

Engine::Json::Object Event(int n) {
    Engine::Json::Object event;
    event.Set("event_id", "id" + std::to_string(n));
    return event;
}

std::vector<std::string> Ids(const Engine::Json::Array& batch) {
    std::vector<std::string> ids;
    for (const Engine::Json::Value& value : batch) ids.push_back(*value.AsObject()->Find("event_id")->AsString());
    return ids;
}

// A sender that keeps every batch and answers as told; `answer` empty: never answers.
struct Backend {
    std::vector<Engine::Json::Array> batches;
    std::vector<std::function<void(bool)>> pending;
    std::optional<bool> answer = true;

    AnalyticLocalStorage::Sender Sender() {
        return [this](const Engine::Json::Array& batch, std::function<void(bool)> done) {
            batches.push_back(batch);
            if (answer) {
                done(*answer);
            } else {
                pending.push_back(std::move(done));
            }
        };
    }
};

class AnalyticLocalStorageTest : public ::testing::Test {
protected:
    std::unique_ptr<AnalyticLocalStorage> Make(std::size_t batchSize = 30) {
        AnalyticLocalStorage::Options options;
        options.folder = m_dir.Path();
        options.batchSize = batchSize;
        options.firstRetrySeconds = 2.0;
        options.maxRetrySeconds = 16.0;
        options.answerTimeoutSeconds = 10.0;
        options.jitterSeed = 7;
        return std::make_unique<AnalyticLocalStorage>(options, m_work.Poster(), m_backend.Sender());
    }

    // Starts an upload and runs posted work until the storage is at rest again.
    void Upload(AnalyticLocalStorage& storage) {
        storage.WaitUntilWritten();
        storage.RequestUpload();
        m_work.RunUntil([&] { return !storage.Uploading(); });
    }

    TestSupport::TempDir m_dir;
    AnalyticsTests::PostedWork m_work;
    Backend m_backend;
};

TEST_F(AnalyticLocalStorageTest, EventsReachDiskAndLeaveOnlyOnceConfirmed) {
    auto storage = Make();
    for (int i = 0; i < 3; ++i) storage->Append(Event(i));
    storage->WaitUntilWritten();
    EXPECT_GE(storage->PagesOnDisk(), 1u);

    m_backend.answer = false;
    Upload(*storage);
    ASSERT_EQ(m_backend.batches.size(), 1u);
    EXPECT_EQ(Ids(m_backend.batches[0]), (std::vector<std::string>{"id0", "id1", "id2"}));
    EXPECT_GE(storage->PagesOnDisk(), 1u) << "a refused batch stays on disk";
    EXPECT_EQ(storage->FailedAttempts(), 1);

    // The retry waits: not before half the first delay, certainly after one and a half.
    m_backend.answer = true;
    storage->Update(0.9);
    EXPECT_EQ(m_backend.batches.size(), 1u);
    storage->Update(3.1);
    m_work.RunUntil([&] { return !storage->Uploading(); });
    ASSERT_EQ(m_backend.batches.size(), 2u);
    EXPECT_EQ(Ids(m_backend.batches[1]), Ids(m_backend.batches[0]));
    EXPECT_EQ(storage->PagesOnDisk(), 0u);
    EXPECT_EQ(storage->FailedAttempts(), 0);
}

TEST_F(AnalyticLocalStorageTest, AnUnansweredUploadIsTriedAgainAndItsLateAnswerIgnored) {
    auto storage = Make();
    storage->Append(Event(1));
    m_backend.answer.reset();
    storage->WaitUntilWritten();
    storage->RequestUpload();
    m_work.RunUntil([&] { return !m_backend.pending.empty(); });
    storage->Update(10.5);  // the answer time-out
    EXPECT_EQ(storage->FailedAttempts(), 1);
    m_backend.pending[0](true);  // too late: counts for nothing
    EXPECT_EQ(storage->PagesOnDisk(), 1u);

    m_backend.answer = true;
    storage->Update(20.0);
    m_work.RunUntil([&] { return !storage->Uploading(); });
    EXPECT_EQ(m_backend.batches.size(), 2u);
    EXPECT_EQ(storage->PagesOnDisk(), 0u);
}

TEST_F(AnalyticLocalStorageTest, PagesLeaveInBatchesOfTheBatchSize) {
    auto storage = Make(4);
    for (int i = 0; i < 10; ++i) {
        storage->Append(Event(i));
        storage->WaitUntilWritten();  // one page per event
    }
    storage->RequestUpload();
    m_work.RunUntil([&] { return m_backend.batches.size() == 3 && !storage->Uploading(); });
    EXPECT_EQ(Ids(m_backend.batches[0]), (std::vector<std::string>{"id0", "id1", "id2", "id3"}));
    EXPECT_EQ(Ids(m_backend.batches[2]), (std::vector<std::string>{"id8", "id9"}));
    EXPECT_EQ(storage->PagesOnDisk(), 0u);
}

TEST_F(AnalyticLocalStorageTest, ADamagedPageIsKeptAsideAndTheOthersStillGo) {
    {
        std::ofstream(m_dir / "cached_analytics_0") << "[{\"event_id\":\"old\"}";  // cut short
        std::ofstream(m_dir / "cached_analytics_1") << "[{\"event_id\":\"good\"}]";
        std::ofstream(m_dir / "cached_analytics_2") << "[1, 2]";  // not event tables
    }
    auto storage = Make();
    Engine::LogCapture log;
    Upload(*storage);
    ASSERT_EQ(m_backend.batches.size(), 1u);
    EXPECT_EQ(Ids(m_backend.batches[0]), (std::vector<std::string>{"good"}));
    EXPECT_TRUE(std::filesystem::exists(m_dir / "cached_analytics_0.damaged"));
    EXPECT_TRUE(std::filesystem::exists(m_dir / "cached_analytics_2.damaged"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_EQ(storage->PagesOnDisk(), 0u);

    // A new storage on the same folder never numbers a page over a kept one.
    storage.reset();
    auto again = Make();
    again->Append(Event(5));
    Upload(*again);
    EXPECT_EQ(Ids(m_backend.batches.back()), (std::vector<std::string>{"id5"}));
}

TEST_F(AnalyticLocalStorageTest, WhatIsPendingAtDestructionIsWrittenForTheNextStart) {
    auto storage = Make();
    for (int i = 0; i < 5; ++i) storage->Append(Event(i));
    storage.reset();
    auto next = Make();
    Upload(*next);
    ASSERT_EQ(m_backend.batches.size(), 1u);
    EXPECT_EQ(m_backend.batches[0].size(), 5u);
}

// A folder that cannot take pages (a file stands in its place): waiting and stopping
// end instead of retrying for ever, and the kept events go out once the folder works.
TEST_F(AnalyticLocalStorageTest, AFailedWriteKeepsTheEventsWithoutSpinningOrHanging) {
    const std::filesystem::path folder = m_dir.Path() / "outbox";
    std::ofstream(folder) << "in the way";
    AnalyticLocalStorage::Options options;
    options.folder = folder;
    options.jitterSeed = 7;
    Engine::LogCapture log(Engine::LogLevel::Error);
    auto storage = std::make_unique<AnalyticLocalStorage>(options, m_work.Poster(), m_backend.Sender());
    for (int i = 0; i < 3; ++i) storage->Append(Event(i));
    storage->WaitUntilWritten();
    EXPECT_EQ(storage->PagesOnDisk(), 0u);
    // Once per try, not once per spin of the worker.
    EXPECT_GE(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_LE(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "3 events kept in memory"));

    std::filesystem::remove(folder);
    std::filesystem::create_directories(folder);
    storage->Append(Event(3));
    storage->WaitUntilWritten();
    EXPECT_EQ(storage->PagesOnDisk(), 1u);
    storage.reset();

    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "in the way again";
    storage = std::make_unique<AnalyticLocalStorage>(options, m_work.Poster(), m_backend.Sender());
    storage->Append(Event(4));
    storage.reset();  // gives up after its last try instead of hanging
}

TEST(AnalyticLocalStorageRetry, DelayDoublesUpToTheLimit) {
    const std::vector<std::pair<int, double>> cases{{0, 0.0}, {1, 2.0}, {2, 4.0}, {4, 16.0}, {5, 30.0}, {60, 30.0}};
    for (const auto& [failures, delay] : cases) {
        EXPECT_DOUBLE_EQ(AnalyticLocalStorage::RetryDelay(failures, 2.0, 30.0), delay) << failures;
    }
}

TEST(AnalyticPage, ReadsOnlyArraysOfEventTables) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"[]", true},
        {"[{\"a\":1}, {}]", true},
        {"", false},
        {"{}", false},
        {"[{\"a\":1}", false},
        {"[{}, 3]", false},
        {"[\"x\"]", false},
        {"[{}] trailing", false},
        {"[{\"d\xff\":1, \"d\xfe\":2}]", false},  // broken UTF-8: damage, not text to mend
        {"[{\"d\u00e9\":1}]", true},              // well-formed non-ASCII is read
    };
    for (const auto& [text, readable] : cases) {
        const PageContents contents = DecodePage(text);
        EXPECT_EQ(contents.events.has_value(), readable) << text;
        EXPECT_EQ(contents.error.empty(), readable) << text;
    }
    // A whole number of 10^15 or more is written as "1E+15" and must read back, not
    // turn the page into a damaged one after a restart.
    Engine::Json::Object big;
    big.Set("id", Engine::Json::Value(std::int64_t{1000000000000000}));
    const PageContents bigBack = DecodePage(EncodePage(Engine::Json::Array{Engine::Json::Value(big)}));
    ASSERT_TRUE(bigBack.events) << bigBack.error;
    EXPECT_EQ(*bigBack.events, Engine::Json::Array{Engine::Json::Value(big)});
    Engine::Json::Array events{Engine::Json::Value(Event(1)), Engine::Json::Value(Event(2))};
    const PageContents back = DecodePage(EncodePage(events));
    ASSERT_TRUE(back.events);
    EXPECT_EQ(*back.events, events);
}

}  // namespace
}  // namespace ZBAnalytics
