#include "game/screens/JobDisplayName.h"

#include "core/localisation/LocalisedOr.h"

namespace ZBGameplay {
namespace {
// Job ids are ASCII; other bytes are neither case and pass through unchanged.
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
}  // namespace

std::string JobDisplayName(std::string_view jobId) {
    const std::size_t dot = jobId.find('.');
    const std::string_view name = dot == std::string_view::npos ? jobId : jobId.substr(dot + 1);

    std::string shown;
    shown.reserve(name.size() + 4);
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // A capital after a lower-case letter ("eF" in FireFighter), or one that starts
        // a capitalised word ("Ho" in TVHost); never before the first letter.
        const bool afterLower = i > 0 && IsLower(name[i - 1]);
        const bool startsWord = i > 0 && i + 1 < name.size() && IsLower(name[i + 1]);
        if (IsUpper(c) && (afterLower || startsWord)) shown.push_back(' ');
        shown.push_back(c);
    }
    return shown;
}

std::string LocalisedJobName(std::string_view jobId) {
    return ZBLocalisation::LocalisedOr(jobId, JobDisplayName(jobId));
}

}  // namespace ZBGameplay
