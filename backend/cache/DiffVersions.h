#pragma once
// Application versions as dotted numbers ("1.0.0.1493"), and the packaged list of
// versions that ship a cache diff.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZBServer::Server {

// The components, or nothing when the text is not a dotted number.
std::optional<std::vector<std::int64_t>> ParseVersion(std::string_view text);
// Component by component; a version with fewer components is the smaller when the
// others are equal ("1.2" < "1.2.0"). Negative, zero or positive.
int CompareVersions(const std::vector<std::int64_t>& a, const std::vector<std::int64_t>& b);
// The versions of `diffVersionsText` (one per line) newer than `storedVersion`, in
// the order they are listed. Unreadable lines are skipped with a warning.
std::vector<std::string> CollectDiffVersions(std::string_view diffVersionsText, std::string_view storedVersion);

}  // namespace ZBServer::Server
