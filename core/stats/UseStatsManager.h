#pragma once
// Play statistics: boots, sessions, plays, install time and session time, kept in the
// use-statistics bucket. Created right after the save data, so it counts this boot
// from the very first run.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/utils/EpochTime.h"

namespace ZBCore {

class SaveDataManager;

class UseStatsManager {
public:
    // The names of the top-most pop-up and screen on the root canvas, when there is one.
    struct CanvasTop {
        std::string popUpName;
        std::string screenName;
    };
    using CanvasTopQuery = std::function<std::optional<CanvasTop>()>;

    explicit UseStatsManager(EpochClock clock = EpochMilliseconds);

    // Counts this boot and records install time and versions. A saved count or time
    // that is negative is logged and replaced first (0, or now for the install time).
    void Initialise(SaveDataManager* saveDataManager);
    // The UI tells which pop-up and screen are on top for the session-length event.
    void SetCanvasTopQuery(CanvasTopQuery query) { m_canvasTopQuery = std::move(query); }

    void DoOnApplicationPause(bool pause);
    void RecordANewPlay();

    int GetNumberOfBoots() const;
    int GetNumberOfSessions() const;
    int GetTotalNumberOfPlays() const;
    int GetGamesPlayedThisBoot() const { return m_gamesPlayedThisBoot; }
    std::int64_t GetTimeSinceSessionStartTime() const;
    std::int64_t GetInstallTime() const;
    int NumberOfDaysSinceInstall() const;
    bool GetHasBeenUpdated() const;
    // Stored session time plus, while not paused, the running session.
    std::int64_t GetAccumulativeSessionTime() const;
    std::int64_t GetAccumulativeSessionTimeSeconds() const { return GetAccumulativeSessionTime() / 1000; }

private:
    void BringSavedValuesIntoRange();
    void SendSessionLengthEvent(std::int64_t endTime);

    EpochClock m_clock;
    SaveDataManager* m_saveData = nullptr;
    CanvasTopQuery m_canvasTopQuery;
    int m_gamesPlayedThisBoot = 0;
    std::int64_t m_sessionStartTime = 0;
    bool m_paused = false;
};

}  // namespace ZBCore
