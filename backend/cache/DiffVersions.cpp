/*
 * Picks from a text with one version per line those newer than a stored version. ParseVersion
 * turns dotted text into numbers, CompareVersions orders two such lists, and CollectDiffVersions
 * applies both to each line. An unreadable stored version gives an empty result, an unreadable
 * line is only skipped.
 */
#include "backend/cache/DiffVersions.h"

#include <charconv>

#include "engine/log/Log.h"

namespace ZBServer::Server {

// "1.20.3" gives {1, 20, 3}. Every part must be a whole number that fits 64 bits, so "", "1.",
// "1..2" and "1.2b" give nothing.
std::optional<std::vector<std::int64_t>> ParseVersion(std::string_view text) {
    std::vector<std::int64_t> parts;
    while (true) {
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
        parts.push_back(value);
        if (dot == std::string_view::npos) return parts;
        text.remove_prefix(dot + 1);
    }
}

// Parts compare as numbers, so 1.9 comes before 1.10. When one list begins with the whole of the
// other, the shorter is the older: 1.2 comes before 1.2.0.
int CompareVersions(const std::vector<std::int64_t>& a, const std::vector<std::int64_t>& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::vector<std::string> CollectDiffVersions(std::string_view diffVersionsText, std::string_view storedVersion) {
    std::vector<std::string> newer;
    const std::optional<std::vector<std::int64_t>> stored = ParseVersion(storedVersion);
    if (!stored) {
        Engine::Log::Warning("ServerCache", "Stored version \"" + std::string(storedVersion) +
                                                "\" is not a version number; no diffs apply");
        return newer;
    }
    while (!diffVersionsText.empty()) {
        const std::size_t end = diffVersionsText.find('\n');
        std::string_view line = diffVersionsText.substr(0, end);
        // The line is cut off before any continue below, so every pass shortens the text and the
        // loop ends.
        diffVersionsText.remove_prefix(end == std::string_view::npos ? diffVersionsText.size() : end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (line.empty()) continue;
        const std::optional<std::vector<std::int64_t>> version = ParseVersion(line);
        if (!version) {
            Engine::Log::Warning("ServerCache", "Skipping unreadable diff version \"" + std::string(line) + "\"");
            continue;
        }
        if (CompareVersions(*version, *stored) > 0) newer.emplace_back(line);
    }
    return newer;
}

}  // namespace ZBServer::Server
