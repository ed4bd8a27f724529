#pragma once
// The base addresses of the live and the test backend. Both are HTTPS addresses
// ending in "/"; by default on port 743. The host names are settings: the
// configuration asset "Configs/ServerEnvironments"
//   {"liveHost": "...", "testHost": "...", "port": 743}
// and a whole test address may be given on the command line (the local reference
// backend).

#include <optional>
#include <string>
#include <string_view>

namespace ZBServer::Server {

struct ServerEndpoints {
    static constexpr int DEFAULT_PORT = 743;
    static constexpr std::string_view CONFIG_PATH = "Configs/ServerEnvironments";

    std::string liveBaseURI;
    std::string testBaseURI;

    // Both addresses from the configuration asset's text; nothing (with `error` set)
    // when it is not such an asset or names an unusable host.
    static std::optional<ServerEndpoints> FromConfigText(std::string_view text, std::string& error);
    // "https://" + host + ":" + port + "/". The host must be a plain host name or
    // address; nothing (with `error` set) otherwise.
    static std::optional<std::string> BaseAddress(std::string_view host, int port, std::string& error);
    // A whole base address: HTTPS only, with a host, and without query or fragment;
    // made to end in "/". Nothing (with `error` set) when unusable.
    static std::optional<std::string> NormaliseBaseAddress(std::string_view url, std::string& error);
};

}  // namespace ZBServer::Server
