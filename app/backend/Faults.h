#pragma once
// Switches that make the backend misbehave on purpose, so clients can be tested
// against the service's conditions and against a broken network. Each fault applies
// to the next `count` calls (to one endpoint, or to any), first added first used.
//
// JSON form: {"kind": "status" | "condition" | "delay" | "drop" | "malformed" |
// "truncated", "endpoint": "palvern/levels" (default: any), "count": 1 (-1: until
// cleared), "status": code, "http_status": code, "message": text, "delay_ms": 0}.

#include <chrono>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RefBackend {

enum class FaultKind {
    Status,     // refuse the call: HTTP `status` with the error form {"status", "message"}
    Condition,  // refuse the call with an envelope whose status code is `status` (202, 421, 426, 428, 503, 423 ...),
                // sent with HTTP `http_status` (default: the same code)
    Delay,      // answer normally after the delay
    Drop,       // close the connection without any answer
    Malformed,  // run the call, then send a complete answer whose body is not JSON
    Truncated,  // run the call, announce the whole body, send half of it and close
};

struct Fault {
    FaultKind kind = FaultKind::Delay;
    std::string endpoint;  // empty: every call
    int count = 1;         // calls left; -1: until cleared
    int status = 0;
    int httpStatus = 0;
    std::string message;
    std::chrono::milliseconds delay{0};  // waited before any kind answers

    static constexpr int kUntilCleared = -1;
};

// A fault from its JSON form; empty with `error` set when the JSON does not describe one.
std::optional<Fault> ParseFault(const nlohmann::json& json, std::string& error);
// One fault as JSON text (the command line's --fault).
std::optional<Fault> ParseFaultText(std::string_view text, std::string& error);
// What POST /admin/faults takes: a fault, a list of faults or {"faults": [...]}; empty
// with `error` set unless every entry is a fault.
std::optional<std::vector<Fault>> ParseFaultList(std::string_view text, std::string& error);
nlohmann::json ToJson(const Fault& fault);

// The active faults, shared by the server's threads.
class FaultSwitches {
public:
    void Add(Fault fault);
    void Clear();
    std::vector<Fault> List() const;
    // The first fault for this endpoint, with one use taken from it.
    std::optional<Fault> Take(std::string_view endpoint);

private:
    mutable std::mutex m_mutex;
    std::vector<Fault> m_faults;
};

}  // namespace RefBackend
