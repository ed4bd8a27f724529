/*
 * Edits a request's header list in place with a linear search that ignores case, so setting a name
 * again updates its entry where it stands.
 */
#include "engine/net/HttpRequest.h"

#include <algorithm>
#include <cctype>

namespace Engine {
namespace {

bool SameHeaderName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

}  // namespace

void HttpRequest::SetJsonBody(std::string jsonText) {
    body = std::move(jsonText);
    SetHeader("Content-Type", "application/json");
}

void HttpRequest::SetHeader(std::string name, std::string value) {
    for (auto& [key, existing] : headers) {
        if (SameHeaderName(key, name)) {
            // Only the first match changes, and it keeps its spelling: setting "content-type" over
            // "Content-Type" replaces just the value.
            existing = std::move(value);
            return;
        }
    }
    headers.emplace_back(std::move(name), std::move(value));
}

}  // namespace Engine
