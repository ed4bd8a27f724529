/*
 * Checks each event name against the two lists and passes the allowed ones to the matching virtual
 * hook; a refused event is dropped without a report to the caller.
 */
#include "services/analytics/Provider.h"

#include <algorithm>
#include <chrono>

#include "services/analytics/AnalyticsEnvironment.h"

namespace ZBAnalytics {

// Wall-clock time since the Unix epoch, so it can jump when the device clock is changed.
std::int64_t SystemNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool Provider::IsEventOnWhiteList(const std::string& eventName) const {
    return m_whiteList && std::find(m_whiteList->begin(), m_whiteList->end(), eventName) != m_whiteList->end();
}

bool Provider::IsEventOnBlackList(const std::string& eventName) const {
    return m_blackList && std::find(m_blackList->begin(), m_blackList->end(), eventName) != m_blackList->end();
}

bool Provider::CanSendEvent(const std::string& eventName) const {
    // A missing list restricts nothing, and the black list wins when a name is on both. With white
    // {a, b} and black {b}, only a passes.
    return (!m_whiteList || IsEventOnWhiteList(eventName)) && (!m_blackList || !IsEventOnBlackList(eventName));
}

void Provider::ClearLists() {
    m_whiteList.reset();
    m_blackList.reset();
}

void Provider::LogEvent(const std::string& eventName, const EventParameters& parameters) {
    if (CanSendEvent(eventName)) LogEventInternal(eventName, parameters);
}
void Provider::LogAdEvent(const std::string& eventName) {
    if (CanSendEvent(eventName)) LogAdEventInternal(eventName);
}
void Provider::LogErrorEvent(const std::string& eventName, const std::string& errorDescription) {
    if (CanSendEvent(eventName)) LogErrorEventInternal(eventName, errorDescription);
}
void Provider::StartTimedEvent(const std::string& eventName, const EventParameters& parameters) {
    if (CanSendEvent(eventName)) StartTimedEventInternal(eventName, parameters);
}
void Provider::StopTimedEvent(const std::string& eventName) {
    // Judged by the lists as they stand now, so a change since the start can give a different
    // answer for the stop.
    if (CanSendEvent(eventName)) StopTimedEventInternal(eventName);
}

}  // namespace ZBAnalytics
