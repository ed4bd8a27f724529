/*
 * Separates the calls made by users of a provider from the hooks a provider implements. The
 * non-virtual logging and timed-event methods check the lists first and then call the hook whose
 * name ends in Internal; calling a hook directly skips that check. Session, progression and player
 * id calls are virtual themselves and pass no list.
 */
#pragma once
// The base of the named-event providers: a name, the player id, and the white and
// black lists the remote settings give per provider.

#include <optional>
#include <string>
#include <vector>

#include "core/analytics/AnalyticsTypes.h"
#include "engine/json/JsonValue.h"

namespace ZBAnalytics {

// Null parameters: the event has none.
using EventParameters = std::optional<Engine::Json::Object>;

// Only LogEventInternal must be implemented; the other hooks do nothing by default, so a provider
// that ignores ad, error or timed events needs no code for them.
class Provider {
public:
    explicit Provider(std::string providerName = {}) : m_providerName(std::move(providerName)) {}
    virtual ~Provider() = default;
    Provider(const Provider&) = delete;
    Provider& operator=(const Provider&) = delete;

    virtual void StartSession() {}
    virtual void FlushSession() {}
    virtual void SendProgressionEvent(int /*levelNumber*/, int /*stageNumber*/, ZBCore::ProgressPhase,
                                      ZBCore::ProgressState, int /*score*/) {}
    virtual void LogAdEventInternal(const std::string& /*eventName*/) {}
    virtual void LogEventInternal(const std::string& eventName, const EventParameters& parameters) = 0;
    virtual void LogErrorEventInternal(const std::string& /*eventName*/, const std::string& /*errorDescription*/) {}
    virtual void StartTimedEventInternal(const std::string& /*eventName*/, const EventParameters& /*parameters*/) {}
    virtual void StopTimedEventInternal(const std::string& /*eventName*/) {}
    // An override has to call this one if UserId() and m_userId are to follow the player.
    virtual void SetUserId(const std::string& userId) { m_userId = userId; }
    // Main thread, once a frame.
    virtual void Update(double /*nowSeconds*/) {}

    const std::string& GetName() const { return m_providerName; }
    const std::string& UserId() const { return m_userId; }
    bool CanSendEvent(const std::string& eventName) const;
    // An empty vector is still a list: as a white list it blocks every event, while an empty black
    // list blocks none. ClearLists removes both.
    void SetWhiteList(std::vector<std::string> list) { m_whiteList = std::move(list); }
    void SetBlackList(std::vector<std::string> list) { m_blackList = std::move(list); }
    void ClearLists();
    bool IsEventOnWhiteList(const std::string& eventName) const;
    bool IsEventOnBlackList(const std::string& eventName) const;

    void LogEvent(const std::string& eventName, const EventParameters& parameters);
    void LogAdEvent(const std::string& eventName);
    void LogErrorEvent(const std::string& eventName, const std::string& errorDescription);
    void StartTimedEvent(const std::string& eventName, const EventParameters& parameters);
    void StopTimedEvent(const std::string& eventName);

protected:
    std::string m_providerName;
    std::string m_userId;
    // Nothing here means no restriction, which differs from a list without entries.
    std::optional<std::vector<std::string>> m_whiteList;
    std::optional<std::vector<std::string>> m_blackList;
};

}  // namespace ZBAnalytics
