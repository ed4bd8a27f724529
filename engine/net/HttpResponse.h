#pragma once
// What came back for one HTTP call.

#include <optional>
#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"

namespace Engine {

struct HttpResponse {
    // The HTTP status of the answer; 0 when no HTTP answer came (refused, TLS failure,
    // time-out, connection dropped before a status line).
    long statusCode = 0;
    // The body decoded as UTF-8 text (invalid sequences become U+FFFD). When the
    // transfer broke off, what arrived before it did.
    std::string text;
    // "OK" when the transfer completed; otherwise what went wrong.
    std::string error = "OK";
    // Headers of the final answer, in the order received.
    HttpHeaders headers;

    // True when the transfer broke down (whatever the HTTP status said).
    bool HasError() const { return error != "OK"; }
    // The first header of that name (case-insensitive).
    std::optional<std::string_view> FindHeader(std::string_view name) const;
};

}  // namespace Engine
