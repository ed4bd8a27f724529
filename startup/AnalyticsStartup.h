#pragma once
// The analytics and install-attribution services of the start-up order, built from
// the running world: the clock, the data folder, the play statistics, the backend
// client's ids, the settings and the consent verdict.

#include <memory>
#include <string>

namespace Engine {
class World;
}

namespace ZBAnalytics {
class AnalyticsHandler;
class AnalyticsManager;
}  // namespace ZBAnalytics

namespace ZBAttribution::Attribution {
class AttributionManager;
}

namespace ZBCore {

class SaveDataManager;
class UseStatsManager;

class AnalyticsStartup {
public:
    AnalyticsStartup(Engine::World& world, SaveDataManager* saveData, UseStatsManager* useStats);
    ~AnalyticsStartup();
    AnalyticsStartup(const AnalyticsStartup&) = delete;
    AnalyticsStartup& operator=(const AnalyticsStartup&) = delete;

    // InitAttribution.
    void InitAttribution();
    // InitAnalytics: both pipelines, started with the player id when one is known,
    // and the analytics group filled.
    void InitAnalytics(const std::string& playerId);

    void Update();
    void SuspendHasBegun(bool suspend);
    // The attribution, handler and record manager parts of a pause, in their order.
    void AttributionPause(bool pause);
    void AnalyticsPause(bool pause);
    void FlushOnQuit();

    ZBAnalytics::AnalyticsHandler* Handler() const { return m_handler.get(); }
    ZBAnalytics::AnalyticsManager* Manager() const { return m_manager.get(); }

private:
    Engine::World& m_world;
    SaveDataManager* m_saveData;
    UseStatsManager* m_useStats;
    std::unique_ptr<ZBAttribution::Attribution::AttributionManager> m_attributionManager;
    std::unique_ptr<ZBAnalytics::AnalyticsHandler> m_handler;
    std::unique_ptr<ZBAnalytics::AnalyticsManager> m_manager;
};

}  // namespace ZBCore
