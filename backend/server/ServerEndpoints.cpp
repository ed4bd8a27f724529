/*
 * Turns host names or a whole URL into base addresses for backend calls and refuses what cannot
 * serve as one. The configuration path reads JSON, takes one port for both hosts and builds each
 * address through the host and port checks. A whole URL takes a separate path that keeps its text
 * and at most adds a closing slash. A failure returns nothing and leaves a readable reason in the
 * caller's error string; no state is kept between calls.
 */
#include "backend/server/ServerEndpoints.h"

#include <cctype>

#include "engine/json/JsonText.h"
#include "engine/net/UrlForDisplay.h"

namespace ZBServer::Server {
namespace {

// The cast matters because std::isalnum is undefined for negative char values, which bytes above
// 127 can be.
bool IsHostCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
}

// Colons, slashes and @ fail the character test, so "localhost:80" or a pasted URL cannot bring
// its own port or path into the built address.
bool IsPlainHost(std::string_view host) {
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-') return false;
    for (const char c : host) {
        if (!IsHostCharacter(c)) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> ServerEndpoints::BaseAddress(std::string_view host, int port, std::string& error) {
    if (!IsPlainHost(host)) {
        error = "\"" + std::string(host) + "\" is not a host name";
        return std::nullopt;
    }
    if (port <= 0 || port > 65535) {
        error = std::to_string(port) + " is not a port";
        return std::nullopt;
    }
    return "https://" + std::string(host) + ":" + std::to_string(port) + "/";
}

std::optional<std::string> ServerEndpoints::NormaliseBaseAddress(std::string_view url, std::string& error) {
    constexpr std::string_view kScheme = "https://";
    const std::string shown = "\"" + Engine::UrlForDisplay(url) + "\"";
    if (url.substr(0, kScheme.size()) != kScheme) {
        error = shown + " is not an https:// address (signed calls never go in the clear)";
        return std::nullopt;
    }
    const std::string_view rest = url.substr(kScheme.size());
    const std::string_view authority = rest.substr(0, rest.find('/'));
    if (authority.empty()) {
        error = shown + " names no host";
        return std::nullopt;
    }
    if (authority.find('@') != std::string_view::npos) {
        error = shown + " carries a user name or password; give the address without them";
        return std::nullopt;
    }
    for (const char c : url) {
        if (c == '?' || c == '#' || std::isspace(static_cast<unsigned char>(c)) ||
            std::iscntrl(static_cast<unsigned char>(c))) {
            error = shown + " has a query, fragment or space; give the base address only";
            return std::nullopt;
        }
    }
    std::string address(url);
    if (address.back() != '/') address.push_back('/');
    return address;
}

std::optional<ServerEndpoints> ServerEndpoints::FromConfigText(std::string_view text, std::string& error) {
    const std::optional<Engine::Json::Value> parsed = Engine::Json::Read(text);
    const Engine::Json::Object* config = parsed ? parsed->AsObject() : nullptr;
    if (!config) {
        error = "not a JSON object";
        return std::nullopt;
    }
    int port = DEFAULT_PORT;
    if (const Engine::Json::Value* value = config->Find("port")) {
        const std::int32_t* number = value->Get<std::int32_t>();
        if (!number) {
            error = "\"port\" is not a whole number";
            return std::nullopt;
        }
        port = *number;
    }
    ServerEndpoints endpoints;
    for (const auto& [key, target] :
         {std::pair{"liveHost", &endpoints.liveBaseURI}, std::pair{"testHost", &endpoints.testBaseURI}}) {
        const Engine::Json::Value* value = config->Find(key);
        const std::string* host = value ? value->AsString() : nullptr;
        if (!host) {
            error = std::string("\"") + key + "\" is missing or not a text";
            return std::nullopt;
        }
        // BaseAddress sets the reason and the key is then put in front of it, so a port of 0
        // reads: "liveHost": 0 is not a port.
        std::optional<std::string> address = BaseAddress(*host, port, error);
        if (!address) {
            error = std::string("\"") + key + "\": " + error;
            return std::nullopt;
        }
        *target = std::move(*address);
    }
    return endpoints;
}

}  // namespace ZBServer::Server
