/*
 * Starts the SDK once, at construction, and hands events over only while it reports itself
 * initialized; otherwise they are dropped here.
 */
#include "services/analytics/FacebookProvider.h"

namespace ZBAnalytics {

FacebookProvider::FacebookProvider(const std::filesystem::path& dataFolder) : Provider("Facebook"), m_sdk(dataFolder) {
    m_sdk.Init();
    if (m_sdk.IsInitialized()) m_sdk.ActivateApp();
}

void FacebookProvider::LogEventInternal(const std::string& eventName, const EventParameters& parameters) {
    // Keys are already text in our tables.
    if (m_sdk.IsInitialized()) m_sdk.LogAppEvent(eventName, parameters);
}

void FacebookProvider::LogAdEventInternal(const std::string& eventName) {
    // Ad events carry a name only, so the parameters are passed as absent.
    if (m_sdk.IsInitialized()) m_sdk.LogAppEvent(eventName, std::nullopt);
}

}  // namespace ZBAnalytics
