/*
 * Hands named events from the game to a list of providers in the order they were registered. The
 * list is empty until Initialize fills it, and a change of player runs Initialize again, so
 * provider pointers taken from here must not be kept across that call. The SendEvent overloads
 * build a parameter object and pass it to LogEvent, while progression, ad, error and timed events
 * go straight to the providers. MayRecord gates all of these; flushes and frame updates run
 * whatever it says.
 */
#include "services/analytics/AnalyticsHandler.h"

#include <set>

#include "core/events/GameSettingsEvents.h"
#include "engine/json/JsonText.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "services/analytics/FacebookProvider.h"
#include "services/analytics/OrvaneProvider.h"
#include "settings/document/GameSettings.h"

namespace ZBAnalytics {
namespace {
constexpr std::string_view kTag = "AnalyticsHandler";

// Gives a text value as it stands, without JSON quotes, and any other value as JSON, for the error
// log.
std::string ValueText(const Engine::Json::Value& value) {
    const std::string* text = value.AsString();
    return text ? *text : Engine::Json::Write(value);
}
}  // namespace

// The environment and the sender are kept as members because every Initialize call builds the
// providers from them again.
AnalyticsHandler::AnalyticsHandler(AnalyticsEnvironment environment, Engine::PreferenceStore* preferences,
                                   SettingsSource settings, AnalyticLocalStorage::Sender orvaneSender)
    : m_environment(std::move(environment)),
      m_preferences(preferences),
      m_settings(std::move(settings)),
      m_orvaneSender(std::move(orvaneSender)) {}

AnalyticsHandler::~AnalyticsHandler() = default;

// Old providers are flushed before they are destroyed, so what they hold is handled under the old
// user id. The new ones get the user id before StartSession, so the session starts for the right
// player.
void AnalyticsHandler::Initialize(const std::string& userId) {
    for (const std::unique_ptr<Provider>& provider : m_providersList) provider->FlushSession();
    // Cleared before the list, which owns the provider this pointer refers to; otherwise it would
    // dangle until the new one is made.
    m_orvane = nullptr;
    m_providersList.clear();
    auto orvane = std::make_unique<OrvaneProvider>(m_environment, m_orvaneSender);
    m_orvane = orvane.get();
    RegisterProvider(std::move(orvane));
    RegisterProvider(std::make_unique<TenjinProvider>());
    RegisterProvider(std::make_unique<FacebookProvider>(m_environment.dataFolder));
    SetUserId(userId);
    for (const std::unique_ptr<Provider>& provider : m_providersList) provider->StartSession();
    ApplySamplingLists();
    // Assigned to one member, so a repeated Initialize holds a single subscription and not one
    // more per call.
    m_onSettingsUpdated = ZBGameSettings::GameSettings::GameSettingsEvents::GameSettingsUpdated.Add(
        this, &AnalyticsHandler::OnFirstSettingsUpdate);
    SetOrvaneMandatoryEvents();
}

void AnalyticsHandler::RegisterProvider(std::unique_ptr<Provider> provider) {
    if (provider) m_providersList.push_back(std::move(provider));
}

void AnalyticsHandler::SetUserId(const std::string& userId) {
    for (const std::unique_ptr<Provider>& provider : m_providersList) provider->SetUserId(userId);
}

// Lists are cleared before the settings are looked at, so with no settings, or none for sampling,
// the providers are left without lists.
void AnalyticsHandler::ApplySamplingLists() {
    for (const std::unique_ptr<Provider>& provider : m_providersList) provider->ClearLists();
    // This shared pointer must stay in scope: the raw `sampling` pointer below points into the
    // settings it keeps alive.
    const auto settings = m_settings ? m_settings() : nullptr;
    const auto* sampling = settings ? settings->analitycsSamplingSettings.get() : nullptr;
    if (!sampling || !sampling->samplingLists) return;
    for (const auto& list : *sampling->samplingLists) {
        if (!list || !list->events || !list->providers || list->events->empty() || list->providers->empty()) continue;
        const std::set<std::string> names(list->providers->begin(), list->providers->end());
        // A list reaches a provider only if its GetName() text is among the list's provider names,
        // compared exactly and with case.
        for (const std::unique_ptr<Provider>& provider : m_providersList) {
            if (!names.contains(provider->GetName())) continue;
            if (list->isWhiteList) {
                provider->SetWhiteList(*list->events);
            } else {
                provider->SetBlackList(*list->events);
            }
        }
    }
}

// Applies the lists again with the updated settings, then unsubscribes, so later updates change
// nothing here until Initialize subscribes again.
void AnalyticsHandler::OnFirstSettingsUpdate() {
    ApplySamplingLists();
    m_onSettingsUpdated.Reset();
}

// Sets whether the backend provider logs events, from a stored flag that counts as 1 when absent.
// The flag is written back as 0 or 1, so a stored 5 becomes 1. The mandatory event names are
// handed over only when logging is off.
void AnalyticsHandler::SetOrvaneMandatoryEvents() {
    if (!m_orvane) return;
    const int flag = m_preferences ? m_preferences->GetInt(PREF_RECORDANALYTICS, 1) : 1;
    const bool logEvents = flag != 0;
    m_orvane->SetLogEvents(logEvents);
    if (m_preferences) m_preferences->SetInt(PREF_RECORDANALYTICS, logEvents ? 1 : 0);
    if (logEvents) return;
    const auto settings = m_settings ? m_settings() : nullptr;
    const auto* sampling = settings ? settings->analitycsSamplingSettings.get() : nullptr;
    if (sampling) m_orvane->SetMandatoryEvents(sampling->orvaneMandatoryEvents);
}

Engine::Json::Value AnalyticsHandler::Filter(const Engine::Json::Value& value) {
    const std::string* text = value.AsString();
    if (!text) return value;
    std::string filtered = *text;
    // Going byte by byte is fine for UTF-8, as these three ASCII characters never occur inside a
    // longer character: "level-1/a b" becomes "level_1_a_b".
    for (char& c : filtered) {
        if (c == '/' || c == '-' || c == ' ') c = '_';
    }
    return Engine::Json::Value(std::move(filtered));
}

// An environment without a consent function counts as consent given; EnableEvents(false) stops
// recording whatever the verdict.
bool AnalyticsHandler::MayRecord() const {
    return m_enabled && (!m_environment.canTrack || m_environment.canTrack());
}

void AnalyticsHandler::LogEvent(const std::string& eventName, const EventParameters& parameters) {
    if (!MayRecord()) return;
    for (const std::unique_ptr<Provider>& provider : m_providersList) provider->LogEvent(eventName, parameters);
}

// Passes no parameter object at all, unlike an empty Param array, which arrives as an empty
// object.
void AnalyticsHandler::SendEvent(const std::string& eventName) {
    LogEvent(eventName, std::nullopt);
}

void AnalyticsHandler::SendEvent(const std::string& eventName, const std::string& paramName,
                                 const Engine::Json::Value& paramVal) {
    if (paramName.empty()) {
        Engine::Log::Error(kTag, "Analytic event " + eventName + " with param " + paramName + " and value " +
                                     ValueText(paramVal) + " contained errors. the parameter has no name");
        return;
    }
    Engine::Json::Object parameters;
    parameters.Set(paramName, Filter(paramVal));
    LogEvent(eventName, std::move(parameters));
}

// One bad parameter drops the whole event, and nothing reaches the providers. The check comes
// before MayRecord, so mistakes are logged even while recording is off.
void AnalyticsHandler::SendEvent(const std::string& eventName, const std::vector<ZBCore::Param>& moreParams) {
    Engine::Json::Object parameters;
    for (const ZBCore::Param& param : moreParams) {
        std::string error;
        if (param.name.empty()) {
            error = "a parameter has no name";
        } else if (parameters.Contains(param.name)) {
            error = "the parameter " + param.name + " is given twice";
        }
        if (!error.empty()) {
            Engine::Log::Error(kTag, "Analytic event " + eventName + " with Param array contained errors. " + error);
            return;
        }
        parameters.Set(param.name, Filter(param.value));
    }
    LogEvent(eventName, std::move(parameters));
}

void AnalyticsHandler::SendProgressionEvent(int levelNumber, int stageNumber, ZBCore::ProgressPhase progressPhase,
                                            ZBCore::ProgressState progressState, int score) {
    if (!MayRecord()) return;
    for (const std::unique_ptr<Provider>& provider : m_providersList) {
        provider->SendProgressionEvent(levelNumber, stageNumber, progressPhase, progressState, score);
    }
}

void AnalyticsHandler::SendAdEvent(const std::string& eventName) {
    if (!MayRecord()) return;
    for (const std::unique_ptr<Provider>& provider : m_providersList) provider->LogAdEvent(eventName);
}

void AnalyticsHandler::LogErrorEvent(const std::string& eventName, const std::string& errorDescription) {
    if (!MayRecord()) return;
    for (const std::unique_ptr<Provider>& provider : m_providersList) {
        provider->LogErrorEvent(eventName, errorDescription);
    }
}

void AnalyticsHandler::StartTimeEvent(const std::string& eventName, const EventParameters& parameters) {
    if (!MayRecord()) return;
    for (const std::unique_ptr<Provider>& provider : m_providersList) provider->StartTimedEvent(eventName, parameters);
}

void AnalyticsHandler::StopTimedEvent(const std::string& eventName) {
    if (!MayRecord()) return;
    for (const std::unique_ptr<Provider>& provider : m_providersList) provider->StopTimedEvent(eventName);
}

void AnalyticsHandler::FlushSession() {
    for (const std::unique_ptr<Provider>& provider : m_providersList) provider->FlushSession();
}

// Only going into the background flushes; coming back needs no work here.
void AnalyticsHandler::DoOnApplicationPause(bool paused) {
    if (paused) FlushSession();
}

void AnalyticsHandler::Update(double nowSeconds) {
    for (const std::unique_ptr<Provider>& provider : m_providersList) provider->Update(nowSeconds);
}

}  // namespace ZBAnalytics
