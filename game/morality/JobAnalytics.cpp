#include "game/morality/JobAnalytics.h"

#include <vector>

#include "core/registry/Zezarude.h"
#include "engine/log/Log.h"

namespace ZBGameplay {

std::string JobAnalytics::ReportedName(std::string_view newJobName) {
    constexpr std::string_view prefix = "Jobs.";
    std::string reported(newJobName);
    for (std::size_t at = reported.find(prefix); at != std::string::npos; at = reported.find(prefix, at)) {
        reported.erase(at, prefix.size());
    }
    return reported;
}

void JobAnalytics::SendAndClose(const std::string& newJobName) {
    ZBCore::AnalyticsAccess* analytics = ZBCore::Zezarude::Analytics();
    if (!analytics) {
        Engine::Log::Error("JobAnalytics", "analytics are not set up - \"" + std::string(EVENT_NAME) + "\" for \"" +
                                               newJobName + "\" not sent");
        return;
    }
    // An instant event carries the same record as one opened and closed at once.
    analytics->SendEvent(EVENT_NAME,
                         std::vector<ZBCore::Param>{{STRING_PARAM_0, Engine::Json::Value(ReportedName(newJobName))}});
}

}  // namespace ZBGameplay
