#pragma once
// The status codes the request queue gives a meaning to: the backend's answer codes
// and the client's own codes for calls that got no answer.

#include <cstdint>

namespace ZBServer::Server {

struct ServerStatusCode {
    static constexpr std::int32_t REQUEST_SUCCESS = 200;
    static constexpr std::int32_t CREATE_SUCCESS = 201;
    static constexpr std::int32_t PROCESSING = 202;
    static constexpr std::int32_t UPDATE_SUCCESS = 203;
    static constexpr std::int32_t AUTH_SUCCESS = 205;
    static constexpr std::int32_t UNAUTHORIZED = 401;
    static constexpr std::int32_t FORBIDDEN = 403;
    static constexpr std::int32_t NOT_FOUND = 404;
    static constexpr std::int32_t CONFLICT = 409;
    static constexpr std::int32_t LIVE_REDIRECT_ERROR = 421;
    static constexpr std::int32_t LOCKED = 423;
    static constexpr std::int32_t FAILED_DEPENDENCY = 424;
    static constexpr std::int32_t VERSION_ERROR = 426;
    static constexpr std::int32_t SOFT_SERVER_MAINTENANCE = 428;
    static constexpr std::int32_t MAINTENANCE_ERROR = 503;
    static constexpr std::int32_t NO_CODE_RETURNED = -1;
    static constexpr std::int32_t NOTHING = 0;
    static constexpr std::int32_t REQUEST_TIMEOUT = -100;
    static constexpr std::int32_t NETWORK_LOSS = -101;

    // 200, 201, 203 and 205; 202 is not a success.
    static constexpr bool IsSuccess(std::int64_t code) {
        return code == REQUEST_SUCCESS || code == CREATE_SUCCESS || code == UPDATE_SUCCESS || code == AUTH_SUCCESS;
    }
};

}  // namespace ZBServer::Server
