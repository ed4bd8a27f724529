/*
 * Reports a job change to analytics under a shortened job name. Without an analytics service the
 * event is logged as an error and dropped, so the job change itself carries on.
 */
#include "game/morality/JobAnalytics.h"

#include "core/analytics/schemas/AnalyticsSchemas.h"
#include "core/registry/Zezarude.h"
#include "engine/log/Log.h"

namespace ZBGameplay {

std::string JobAnalytics::ReportedName(std::string_view newJobName) {
    constexpr std::string_view prefix = "Jobs.";
    std::string reported(newJobName);
    // The search resumes at the erased position because the rest of the text has moved there:
    // "Jobs.Jobs.Baby" becomes "Jobs.Baby", then "Baby".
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
    auto record = std::make_unique<ZBAnalytics::GenericEvent>();
    record->SetEventName(EVENT_NAME);
    record->SetStringParam(0, ReportedName(newJobName));
    // The record is moved away here, so only the key can close it.
    const int key = analytics->AddEventWithKey(std::move(record));
    analytics->CloseEventWithKey<ZBAnalytics::GenericEvent>(key);
}

}  // namespace ZBGameplay
