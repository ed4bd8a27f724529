#pragma once
// The states of a queued backend call.

#include <cstdint>

namespace ZBServer::Server {

enum class QueueStatus : std::int32_t {
    NEW_REQUEST = 0,
    IN_PROGRESS = 1,
    CANCELED = 2,
    TIMEOUT = 3,
    ERROR = 4,
    REPEAT = 5,
    FINISHED = 6,
    REFRESH = 7,
};

// Waiting to be sent on the next queue pass.
constexpr bool IsSendable(QueueStatus status) {
    return status == QueueStatus::NEW_REQUEST || status == QueueStatus::REPEAT || status == QueueStatus::REFRESH;
}
constexpr bool IsInFlight(QueueStatus status) {
    return status == QueueStatus::IN_PROGRESS;
}
// Not yet ended: new calls with the same key join it.
constexpr bool IsActive(QueueStatus status) {
    return status != QueueStatus::CANCELED && status != QueueStatus::TIMEOUT && status != QueueStatus::ERROR &&
           status != QueueStatus::FINISHED;
}

}  // namespace ZBServer::Server
