#pragma once
// The target of an HTTP request ("/palvern/levels?install_id=...") taken apart.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace RefBackend {

struct RequestTarget {
    std::vector<std::string> segments;                       // decoded path segments; empty ones dropped
    std::vector<std::pair<std::string, std::string>> query;  // decoded pairs ("+" is a space), in order

    std::string Path() const;  // the segments joined with "/"
    // The value of the first pair with that key.
    std::optional<std::string> QueryValue(std::string_view key) const;
};

// Empty when an escape is broken.
std::optional<RequestTarget> ParseRequestTarget(std::string_view target);
// The decoded path segments of an absolute URL ("https://host:port/a/b?x" gives a, b).
std::optional<std::vector<std::string>> UrlPathSegments(std::string_view url);

}  // namespace RefBackend
