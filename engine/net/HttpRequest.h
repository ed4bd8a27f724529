#pragma once
// One HTTP call as the caller describes it: method, URL, optional body and headers.

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";  // "GET", "POST", "PUT", "DELETE", "HEAD", ...
    std::string url;             // http:// or https:// only
    // Sent for every method except GET and HEAD, which never carry a body.
    std::optional<std::string> body;
    HttpHeaders headers;
    // Gives up after this long (status 0, a time-out error). None: wait as long as it takes.
    std::optional<std::chrono::milliseconds> timeout;

    // Sets the body to JSON text (UTF-8) with "Content-Type: application/json".
    void SetJsonBody(std::string jsonText);
    // Replaces a header of the same name (case-insensitive) or adds it.
    void SetHeader(std::string name, std::string value);
};

}  // namespace Engine
