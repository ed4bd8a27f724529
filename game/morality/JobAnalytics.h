#pragma once
// The analytics record of a job change: a generic record "changed_job" with the job's
// name, less every "Jobs.", as string parameter 0, added with a key and closed at once.

#include <string>
#include <string_view>

#include "core/analytics/AnalyticsTypes.h"

namespace ZBGameplay {

class JobAnalytics {
public:
    static constexpr const char* EVENT_NAME = "changed_job";
    // The key of the generic string parameter at position 0.
    static constexpr const char* STRING_PARAM_0 = "generic_string_0";

    // The job name as it is reported: every occurrence of "Jobs." removed.
    static std::string ReportedName(std::string_view newJobName);
    // Sends the event for `newJobName` and closes it at once.
    static void SendAndClose(const std::string& newJobName);
};

}  // namespace ZBGameplay
