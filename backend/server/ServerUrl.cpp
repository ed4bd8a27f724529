/*
 * Builds the address of a backend call from a request, and a query string from a JSON object. The
 * two are escaped differently: path segments by a local escaper, query keys and values by the
 * engine's UrlEscape. Neither function adds a "?", so joining the two is left to the caller.
 */
#include "backend/server/ServerUrl.h"

#include <cctype>
#include <cstdio>

#include "engine/json/JsonText.h"
#include "engine/net/UrlEscape.h"

namespace ZBServer::Server {
namespace {

// The id "a/b c" becomes "a%2Fb%20c", one segment still.
std::string EscapePathSegment(std::string_view segment) {
    std::string escaped;
    escaped.reserve(segment.size());
    for (const char c : segment) {
        // A plain char may be negative above 127, which std::isalnum does not accept and which
        // would print as more than two hex digits.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            escaped.push_back(c);
        } else {
            // Room for "%", two hex digits and the closing zero.
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", byte);
            escaped += code;
        }
    }
    return escaped;
}

std::string QueryText(const Engine::Json::Value& value) {
    switch (value.GetKind()) {
        case Engine::Json::Kind::String:
            return *value.AsString();
        case Engine::Json::Kind::Null:
            return "null";
        case Engine::Json::Kind::Bool:
            return *value.Get<bool>() ? "true" : "false";
        // Integers exactly: the JSON writer writes every number as a double.
        case Engine::Json::Kind::Int:
            return std::to_string(*value.Get<std::int32_t>());
        case Engine::Json::Kind::Long:
            // As a double, 9007199254740993 would turn into 9007199254740992.
            return std::to_string(*value.Get<std::int64_t>());
        default:
            return Engine::Json::Write(value);
    }
}

}  // namespace

std::string CreateAuthURLPrefix(std::string_view baseURI, const Requests::Request& request) {
    // The endpoint is joined without a separator or escaping, so any slash between the two must
    // already be in one of them.
    std::string url = std::string(baseURI) + request.endpoint;
    if (!request.uriObject.empty()) url += "/" + EscapePathSegment(request.uriObject);
    if (!request.action.empty()) url += "/" + EscapePathSegment(request.action);
    return url;
}

std::string SerializePayload(const Engine::Json::Object& payload) {
    std::string query;
    for (const auto& [key, value] : payload) {
        // After the first pair the query holds at least "=", so even an empty key gets its
        // separator.
        if (!query.empty()) query.push_back('&');
        query += Engine::UrlEscape(key);
        query.push_back('=');
        query += Engine::UrlEscape(QueryText(value));
    }
    return query;
}

}  // namespace ZBServer::Server
