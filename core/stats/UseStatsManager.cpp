#include "core/stats/UseStatsManager.h"

#include <string>
#include <vector>

#include "core/CoreVersion.h"
#include "core/events/CoreEvents.h"
#include "core/registry/Zezarude.h"
#include "core/save/SaveDataManager.h"
#include "core/save/buckets/BucketUseStats.h"

namespace ZBCore {
namespace {
constexpr std::int64_t kMinimumReportedSessionMs = 1000;
constexpr std::int64_t kMillisecondsPerDay = 24LL * 60 * 60 * 1000;
}  // namespace

UseStatsManager::UseStatsManager(EpochClock clock) : m_clock(std::move(clock)) {}

void UseStatsManager::Initialise(SaveDataManager* saveDataManager) {
    m_saveData = saveDataManager;
    m_sessionStartTime = m_clock();
    if (!m_saveData) return;
    SaveDataManager& save = *m_saveData;
    if (save.GetLong(BucketUseStats::INSTALL_TIME, {}, 0) == 0) {
        save.SetLong(BucketUseStats::INSTALL_TIME, {}, m_sessionStartTime);
    }
    save.SetInt(BucketUseStats::BOOT_COUNT, {}, save.GetInt(BucketUseStats::BOOT_COUNT, {}, 0) + 1);
    save.SetInt(BucketUseStats::BOOT_COUNT_THIS_VERSION, {},
                save.GetInt(BucketUseStats::BOOT_COUNT_THIS_VERSION, {}, 0) + 1);
    if (save.GetString(BucketUseStats::CURRENT_INSTALL_VERSION, {}, "") != APPLICATION_VERSION) {
        save.SetInt(BucketUseStats::SESSION_COUNT_THIS_VERSION, {}, 0);
        save.SetInt(BucketUseStats::BOOT_COUNT_THIS_VERSION, {}, 0);
        save.SetString(BucketUseStats::CURRENT_INSTALL_VERSION, {}, APPLICATION_VERSION);
    }
    if (save.GetString(BucketUseStats::ORIGINAL_INSTALL_VERSION, {}, "").empty()) {
        save.SetString(BucketUseStats::ORIGINAL_INSTALL_VERSION, {}, APPLICATION_VERSION);
    }
}

void UseStatsManager::DoOnApplicationPause(bool pause) {
    const std::int64_t now = m_clock();
    if (m_saveData) {
        SaveDataManager& save = *m_saveData;
        if (pause) {
            const std::int64_t accumulated = GetAccumulativeSessionTime();
            save.SetLong(BucketUseStats::SESSION_FINISHED_TIME_STAMP, {}, now);
            save.SetLong(BucketUseStats::ACCUMULATIVE_SESSION_TIME, {}, accumulated);
            SendSessionLengthEvent(now);
        } else {
            save.SetInt(BucketUseStats::SESSION_COUNT, {}, save.GetInt(BucketUseStats::SESSION_COUNT, {}, 0) + 1);
            save.SetInt(BucketUseStats::SESSION_COUNT_THIS_VERSION, {},
                        save.GetInt(BucketUseStats::SESSION_COUNT_THIS_VERSION, {}, 0) + 1);
            m_sessionStartTime = now;
        }
    } else if (!pause) {
        m_sessionStartTime = now;
    }
    m_paused = pause;
}

void UseStatsManager::SendSessionLengthEvent(std::int64_t endTime) {
    const std::int64_t length = endTime - m_sessionStartTime;
    if (length <= kMinimumReportedSessionMs) return;
    AnalyticsAccess* analytics = Zezarude::Analytics();
    if (!analytics) return;
    std::vector<Param> params{
        {"start_time", Engine::Json::Value(m_sessionStartTime)},
        {"end_time", Engine::Json::Value(endTime)},
        {"session_length", Engine::Json::Value(length)},
        {"ad_showing", Engine::Json::Value(false)},
    };
    if (m_canvasTopQuery) {
        if (const std::optional<CanvasTop> top = m_canvasTopQuery()) {
            params.push_back({"pop_up_name", Engine::Json::Value(top->popUpName)});
            params.push_back({"screen_name", Engine::Json::Value(top->screenName)});
        }
    }
    analytics->SendEvent("session_length", params);
}

void UseStatsManager::RecordANewPlay() {
    ++m_gamesPlayedThisBoot;
    if (m_saveData) {
        m_saveData->SetInt(BucketUseStats::TOTAL_NUMBER_OF_PLAYS, {}, GetTotalNumberOfPlays() + 1);
    }
    CoreEvents::SendNewPlayRecordedEvent();
}

int UseStatsManager::GetNumberOfBoots() const {
    return m_saveData ? m_saveData->GetInt(BucketUseStats::BOOT_COUNT, {}, 0) : 0;
}

int UseStatsManager::GetNumberOfSessions() const {
    return m_saveData ? m_saveData->GetInt(BucketUseStats::SESSION_COUNT, {}, 0) : 0;
}

int UseStatsManager::GetTotalNumberOfPlays() const {
    return m_saveData ? m_saveData->GetInt(BucketUseStats::TOTAL_NUMBER_OF_PLAYS, {}, 0) : 0;
}

std::int64_t UseStatsManager::GetTimeSinceSessionStartTime() const {
    return m_clock() - m_sessionStartTime;
}

std::int64_t UseStatsManager::GetInstallTime() const {
    return m_saveData ? m_saveData->GetLong(BucketUseStats::INSTALL_TIME, {}, 0) : 0;
}

int UseStatsManager::NumberOfDaysSinceInstall() const {
    return static_cast<int>((m_clock() - GetInstallTime()) / kMillisecondsPerDay);
}

bool UseStatsManager::GetHasBeenUpdated() const {
    return m_saveData && m_saveData->GetString(BucketUseStats::ORIGINAL_INSTALL_VERSION, {}, "") != APPLICATION_VERSION;
}

std::int64_t UseStatsManager::GetAccumulativeSessionTime() const {
    std::int64_t stored = m_saveData ? m_saveData->GetLong(BucketUseStats::ACCUMULATIVE_SESSION_TIME, {}, 0) : 0;
    if (!m_paused) stored += m_clock() - m_sessionStartTime;
    return stored;
}

}  // namespace ZBCore
