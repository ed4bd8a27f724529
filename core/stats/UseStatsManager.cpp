/*
 * Keeps the play statistics in the save data and measures the running session with the injected
 * clock. Initialise must come first: it stamps the session start, repairs the saved values and
 * then counts the boot. After that, a pause banks the running session's time and reports its
 * length, and a resume counts a new session and restarts the measurement. The getters read the
 * save data directly, so apart from the session start, the pause flag and the plays of this boot
 * no statistic is cached here. Without save data the saved counts read as 0, while session timing
 * and the plays of this boot still work.
 */
#include "core/stats/UseStatsManager.h"

#include <string>
#include <vector>

#include "core/CoreVersion.h"
#include "core/events/CoreEvents.h"
#include "core/registry/Zezarude.h"
#include "core/save/SaveDataManager.h"
#include "core/save/buckets/BucketUseStats.h"
#include "engine/log/Log.h"
#include "engine/math/SaturatingMath.h"

namespace ZBCore {
namespace {
constexpr std::int64_t kMinimumReportedSessionMs = 1000;
// The LL suffix makes the product 64-bit from the first factor on.
constexpr std::int64_t kMillisecondsPerDay = 24LL * 60 * 60 * 1000;
constexpr std::string_view kTag = "UseStats";

// The counts checked for negative values at start-up. A new count needs an entry here to get the
// same repair.
constexpr std::string_view kCounts[] = {BucketUseStats::BOOT_COUNT,
                                        BucketUseStats::BOOT_COUNT_THIS_VERSION,
                                        BucketUseStats::SESSION_COUNT,
                                        BucketUseStats::SESSION_COUNT_THIS_VERSION,
                                        BucketUseStats::TOTAL_NUMBER_OF_PLAYS,
                                        BucketUseStats::INTERSTITIALS_WATCHED};

void ReportOutOfRange(std::string_view key, std::int64_t value, std::string_view replacement) {
    Engine::Log::Error(kTag, "The saved \"" + std::string(key) + "\" is " + std::to_string(value) +
                                 ", but it is never negative; using " + std::string(replacement));
}

// Counts only grow from 0, and stop at the largest int.
void Increment(SaveDataManager& save, std::string_view key) {
    save.SetInt(key, {}, Engine::SaturatingAdd(save.GetInt(key, {}, 0), 1));
}
}  // namespace

UseStatsManager::UseStatsManager(EpochClock clock) : m_clock(std::move(clock)) {}

void UseStatsManager::Initialise(SaveDataManager* saveDataManager) {
    m_saveData = saveDataManager;
    // Stamped before the null check so session times work without save data, and before the
    // repair, which uses it as the replacement install time.
    m_sessionStartTime = m_clock();
    if (!m_saveData) return;
    SaveDataManager& save = *m_saveData;
    // Has to precede the increments: a saved count of -5 would otherwise become -4 instead of
    // restarting from 0.
    BringSavedValuesIntoRange();
    // 0 stands for "not recorded yet", so the install time is written on the first boot and kept
    // on later ones.
    if (save.GetLong(BucketUseStats::INSTALL_TIME, {}, 0) == 0) {
        save.SetLong(BucketUseStats::INSTALL_TIME, {}, m_sessionStartTime);
    }
    Increment(save, BucketUseStats::BOOT_COUNT);
    Increment(save, BucketUseStats::BOOT_COUNT_THIS_VERSION);
    if (save.GetString(BucketUseStats::CURRENT_INSTALL_VERSION, {}, "") != APPLICATION_VERSION) {
        save.SetInt(BucketUseStats::SESSION_COUNT_THIS_VERSION, {}, 0);
        save.SetInt(BucketUseStats::BOOT_COUNT_THIS_VERSION, {}, 0);
        save.SetString(BucketUseStats::CURRENT_INSTALL_VERSION, {}, APPLICATION_VERSION);
    }
    // Written only while nothing is stored. Later versions leave it alone, and GetHasBeenUpdated
    // depends on that.
    if (save.GetString(BucketUseStats::ORIGINAL_INSTALL_VERSION, {}, "").empty()) {
        save.SetString(BucketUseStats::ORIGINAL_INSTALL_VERSION, {}, APPLICATION_VERSION);
    }
}

// A damaged save (or one edited by hand) may hold a negative count or time; each is
// said once and replaced, so nothing computed from them can overflow or go negative.
void UseStatsManager::BringSavedValuesIntoRange() {
    SaveDataManager& save = *m_saveData;
    for (const std::string_view key : kCounts) {
        // A missing count reads as the default 0 and passes, so a new save logs nothing.
        const int count = save.GetInt(key, {}, 0);
        if (count >= 0) continue;
        ReportOutOfRange(key, count, "0");
        save.SetInt(key, {}, 0);
    }
    const std::int64_t installTime = save.GetLong(BucketUseStats::INSTALL_TIME, {}, 0);
    if (installTime < 0) {
        ReportOutOfRange(BucketUseStats::INSTALL_TIME, installTime, "the time of this boot");
        // Uses this boot's time rather than 0, because 0 would mean that no install time is
        // recorded.
        save.SetLong(BucketUseStats::INSTALL_TIME, {}, m_sessionStartTime);
    }
    const std::int64_t sessionTime = save.GetLong(BucketUseStats::ACCUMULATIVE_SESSION_TIME, {}, 0);
    if (sessionTime < 0) {
        ReportOutOfRange(BucketUseStats::ACCUMULATIVE_SESSION_TIME, sessionTime, "0");
        save.SetLong(BucketUseStats::ACCUMULATIVE_SESSION_TIME, {}, 0);
    }
}

void UseStatsManager::DoOnApplicationPause(bool pause) {
    const std::int64_t now = m_clock();
    if (m_saveData) {
        SaveDataManager& save = *m_saveData;
        if (pause) {
            // Read while m_paused still has its old value, so the running session is included.
            // With 60000 ms stored and a session that began 30000 ms ago, 90000 is saved. A second
            // pause in a row finds m_paused set and adds nothing.
            const std::int64_t accumulated = GetAccumulativeSessionTime();
            save.SetLong(BucketUseStats::SESSION_FINISHED_TIME_STAMP, {}, now);
            save.SetLong(BucketUseStats::ACCUMULATIVE_SESSION_TIME, {}, accumulated);
            SendSessionLengthEvent(now);
        } else {
            Increment(save, BucketUseStats::SESSION_COUNT);
            Increment(save, BucketUseStats::SESSION_COUNT_THIS_VERSION);
            // Restarting from now keeps the time spent in the background out of the session time.
            m_sessionStartTime = now;
        }
    } else if (!pause) {
        m_sessionStartTime = now;
    }
    // Changed last, because GetAccumulativeSessionTime above needs the previous state. From here
    // on a paused manager answers the stored total alone, which already holds the session just
    // banked.
    m_paused = pause;
}

void UseStatsManager::SendSessionLengthEvent(std::int64_t endTime) {
    const std::int64_t length = Engine::SaturatingSubtract(endTime, m_sessionStartTime);
    // Exactly 1000 ms is not reported, 1001 ms is. A clock set back during the session gives a
    // negative length, which is dropped here too.
    if (length <= kMinimumReportedSessionMs) return;
    AnalyticsAccess* analytics = Zezarude::Analytics();
    if (!analytics) return;
    std::vector<Param> params{
        {"start_time", Engine::Json::Value(m_sessionStartTime)},
        {"end_time", Engine::Json::Value(endTime)},
        {"session_length", Engine::Json::Value(length)},
        {"ad_showing", Engine::Json::Value(false)},
    };
    // The two names are sent together or not at all: the event has four parameters without a
    // canvas answer and six with one.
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
    if (m_saveData) Increment(*m_saveData, BucketUseStats::TOTAL_NUMBER_OF_PLAYS);
    // Sent after both counts have changed, so listeners that read them already see the new play.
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
    return Engine::SaturatingSubtract(m_clock(), m_sessionStartTime);
}

std::int64_t UseStatsManager::GetInstallTime() const {
    return m_saveData ? m_saveData->GetLong(BucketUseStats::INSTALL_TIME, {}, 0) : 0;
}

// 0 for an install time in the future (a clock set back).
int UseStatsManager::NumberOfDaysSinceInstall() const {
    // The division drops the part day: 36 hours are 129600000 ms, which gives 1.
    const std::int64_t days = Engine::SaturatingSubtract(m_clock(), GetInstallTime()) / kMillisecondsPerDay;
    return days < 0 ? 0 : Engine::SaturatingCast<int>(days);
}

bool UseStatsManager::GetHasBeenUpdated() const {
    // Any difference from the first recorded version counts, so the answer stays true on later
    // boots of the updated version.
    return m_saveData && m_saveData->GetString(BucketUseStats::ORIGINAL_INSTALL_VERSION, {}, "") != APPLICATION_VERSION;
}

std::int64_t UseStatsManager::GetAccumulativeSessionTime() const {
    std::int64_t stored = m_saveData ? m_saveData->GetLong(BucketUseStats::ACCUMULATIVE_SESSION_TIME, {}, 0) : 0;
    if (!m_paused) stored = Engine::SaturatingAdd(stored, GetTimeSinceSessionStartTime());
    return stored;
}

}  // namespace ZBCore
