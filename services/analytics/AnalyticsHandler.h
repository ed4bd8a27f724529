#pragma once
// The named-event pipeline: an event name with optional parameters goes to every
// provider whose white and black lists let it pass (the backend, the social SDK and
// the attribution SDK's provider, in that order). Nothing is recorded while the
// consent verdict says the player may not be tracked.

#include <memory>
#include <string>
#include <vector>

#include "core/registry/ports/IAnalyticsEvents.h"
#include "engine/events/Subscription.h"
#include "services/analytics/AnalyticLocalStorage.h"
#include "services/analytics/AnalyticsEnvironment.h"
#include "services/analytics/Provider.h"

namespace Engine {
class PreferenceStore;
}
namespace ZBGameSettings::GameSettings {
class GameSettings;
}

namespace ZBAnalytics {

class OrvaneProvider;

class AnalyticsHandler : public ZBCore::IAnalyticsEvents {
public:
    static constexpr std::string_view PREF_RECORDANALYTICS = "prefs_recordAnalytics";
    using SettingsSource = std::function<std::shared_ptr<const ZBGameSettings::GameSettings::GameSettings>()>;

    // `preferences` and `settings` may be null / empty; `orvaneSender` replaces the
    // backend call (tests).
    AnalyticsHandler(AnalyticsEnvironment environment, Engine::PreferenceStore* preferences, SettingsSource settings,
                     AnalyticLocalStorage::Sender orvaneSender = {});
    ~AnalyticsHandler() override;
    AnalyticsHandler(const AnalyticsHandler&) = delete;
    AnalyticsHandler& operator=(const AnalyticsHandler&) = delete;
    AnalyticsHandler(AnalyticsHandler&&) = delete;
    AnalyticsHandler& operator=(AnalyticsHandler&&) = delete;

    void Initialize(const std::string& userId);
    void ChangePlayerID(const std::string& userId) { Initialize(userId); }
    void SetUserId(const std::string& userId) override;

    void SendEvent(const std::string& eventName) override;
    void SendEvent(const std::string& eventName, const std::string& paramName,
                   const Engine::Json::Value& paramVal) override;
    void SendEvent(const std::string& eventName, const std::vector<ZBCore::Param>& moreParams) override;
    void SendProgressionEvent(int levelNumber, int stageNumber, ZBCore::ProgressPhase progressPhase,
                              ZBCore::ProgressState progressState, int score) override;
    void SendAdEvent(const std::string& eventName);
    void LogErrorEvent(const std::string& eventName, const std::string& errorDescription);
    void StartTimeEvent(const std::string& eventName, const EventParameters& parameters);
    void StopTimedEvent(const std::string& eventName);
    void EnableEvents(bool enabled) { m_enabled = enabled; }
    void FlushSession();
    void DoOnApplicationPause(bool paused);
    void DoOnApplicationQuit() { FlushSession(); }
    void RegisterProvider(std::unique_ptr<Provider> provider);
    // Main thread, once a frame.
    void Update(double nowSeconds);

    const std::vector<std::unique_ptr<Provider>>& Providers() const { return m_providersList; }
    OrvaneProvider* Orvane() const { return m_orvane; }

    // A text value with "/", "-" and " " made "_"; other values unchanged.
    static Engine::Json::Value Filter(const Engine::Json::Value& value);

private:
    void LogEvent(const std::string& eventName, const EventParameters& parameters);
    bool MayRecord() const;
    void ApplySamplingLists();
    void OnFirstSettingsUpdate();
    void SetOrvaneMandatoryEvents();

    AnalyticsEnvironment m_environment;
    Engine::PreferenceStore* m_preferences;
    SettingsSource m_settings;
    AnalyticLocalStorage::Sender m_orvaneSender;
    std::vector<std::unique_ptr<Provider>> m_providersList;
    OrvaneProvider* m_orvane = nullptr;
    bool m_enabled = true;
    Engine::Subscription m_onSettingsUpdated;
};

}  // namespace ZBAnalytics
