#pragma once
// The backend environments the client can talk to. LIVE uses the live endpoint,
// every other one the test endpoint.

#include <cstdint>

namespace ZBServer::Server {

enum class ServerEnviromentID : std::int32_t {
    UNKNOWN = 0,
    STAGING = 1,
    UAT = 2,
    LIVE = 3,
    NUM = 4,
};

}  // namespace ZBServer::Server
