#pragma once
// What the backend was asked, call by call, for tests and the verbose log: the method,
// the path, the payload as received (its "request_data" text parsed into "args"), the
// verified player and the answer's code. Shared by the server's threads. The payload
// keeps the signature: the log stays in memory and is never written out.

#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace RefBackend {

struct LoggedCall {
    std::string method;  // "HEAD" arrives as "GET"
    std::string path;    // "users/4f0c..."
    nlohmann::json payload = nlohmann::json::object();
    nlohmann::json args = nlohmann::json::object();
    std::string playerId;  // empty for an unsigned call
    int code = 0;
};

class CallLog {
public:
    void Add(LoggedCall call);
    std::vector<LoggedCall> Calls() const;
    // The calls of one method to paths starting with `pathPrefix`.
    std::vector<LoggedCall> Find(std::string_view method, std::string_view pathPrefix) const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<LoggedCall> m_calls;
};

}  // namespace RefBackend
