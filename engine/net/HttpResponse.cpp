/*
 * Finds a header by a linear scan that ignores case and stops at the first match.
 */
#include "engine/net/HttpResponse.h"

#include <algorithm>
#include <cctype>

namespace Engine {

std::optional<std::string_view> HttpResponse::FindHeader(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        const bool same = key.size() == name.size() &&
                          std::equal(key.begin(), key.end(), name.begin(), [](unsigned char a, unsigned char b) {
                              return std::tolower(a) == std::tolower(b);
                          });
        // The view points into this response's headers, so it must not outlive them. A header with
        // an empty value still counts as found.
        if (same) return std::string_view(value);
    }
    return std::nullopt;
}

}  // namespace Engine
