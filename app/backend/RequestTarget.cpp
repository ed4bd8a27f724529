/*
 * Splits request targets and absolute URLs into decoded path segments and, for targets, query
 * pairs. Both parsers cut the text at its separators first and decode the pieces afterwards, so an
 * escaped separator stays part of its piece. One broken escape rejects the whole input.
 */
#include "app/backend/RequestTarget.h"

#include "engine/net/UrlEscape.h"

namespace RefBackend {
namespace {

std::optional<std::vector<std::string>> SplitPath(std::string_view path) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    // The bound is inclusive so that the empty piece after a final slash is visited and dropped:
    // "/a//b/" gives a and b. After the last piece, start is size + 1 and the loop ends.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view raw = path.substr(start, end - start);
        if (!raw.empty()) {
            // Decoded after the split, so "a%2Fb" is one segment holding "a/b".
            auto decoded = Engine::UrlUnescape(raw, false);
            if (!decoded) return std::nullopt;
            segments.push_back(std::move(*decoded));
        }
        start = end + 1;
    }
    return segments;
}

}  // namespace

std::string RequestTarget::Path() const {
    std::string path;
    for (const std::string& segment : segments) {
        if (!path.empty()) path += '/';
        path += segment;
    }
    return path;
}

std::optional<std::string> RequestTarget::QueryValue(std::string_view key) const {
    for (const auto& [name, value] : query) {
        if (name == key) return value;
    }
    return std::nullopt;
}

std::optional<RequestTarget> ParseRequestTarget(std::string_view target) {
    const std::size_t mark = target.find('?');
    const std::string_view path = target.substr(0, mark);
    RequestTarget parsed;
    auto segments = SplitPath(path);
    if (!segments) return std::nullopt;
    parsed.segments = std::move(*segments);
    // Without a question mark, mark is npos, the path above was the whole target, and the query
    // stays empty.
    if (mark == std::string_view::npos) return parsed;

    std::string_view rest = target.substr(mark + 1);
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
    while (!rest.empty()) {
        const std::size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        // Skips the gap in "a=1&&b", which leaves the pairs a with "1" and b with an empty value.
        if (pair.empty()) continue;
        // The first equals sign divides the pair, so "a=1=2" has the value "1=2".
        const std::size_t equals = pair.find('=');
        auto key = Engine::UrlUnescape(pair.substr(0, equals));
        auto value =
            Engine::UrlUnescape(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
        if (!key || !value) return std::nullopt;
        parsed.query.emplace_back(std::move(*key), std::move(*value));
    }
    return parsed;
}

std::optional<std::vector<std::string>> UrlPathSegments(std::string_view url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return std::nullopt;
    const std::string_view afterScheme = url.substr(scheme + 3);
    const std::size_t pathStart = afterScheme.find_first_of("/?#");
    // A URL that stops at its host, or goes straight to a query or fragment, has an empty list of
    // segments; no result at all means a missing "://" or a broken escape.
    if (pathStart == std::string_view::npos || afterScheme[pathStart] != '/') return std::vector<std::string>{};
    std::string_view path = afterScheme.substr(pathStart);
    path = path.substr(0, path.find_first_of("?#"));
    return SplitPath(path);
}

}  // namespace RefBackend
