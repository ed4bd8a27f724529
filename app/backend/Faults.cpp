/*
 * Turns JSON descriptions into checked faults and hands them out to calls. ParseFaultText and
 * ParseFaultList parse the text and pass the result to ParseFault, which holds the rules for a
 * single fault. FaultSwitches keeps faults in the order they were added. Take finds the first
 * match and uses up one call of it under the mutex that also guards adding, clearing and listing,
 * so two threads cannot spend the same use.
 */
#include "app/backend/Faults.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/backend/BackendJson.h"

namespace RefBackend {
namespace {

// Read in both directions: a kind without an entry here is refused by ParseFault and shown as
// "unknown" by ToJson.
constexpr std::array<std::pair<FaultKind, const char*>, 6> kKindNames = {{
    {FaultKind::Status, "status"},
    {FaultKind::Condition, "condition"},
    {FaultKind::Delay, "delay"},
    {FaultKind::Drop, "drop"},
    {FaultKind::Malformed, "malformed"},
    {FaultKind::Truncated, "truncated"},
}};

constexpr std::int64_t kLongestDelayMs = std::int64_t{10} * 60 * 1000;

const char* KindName(FaultKind kind) {
    for (const auto& [value, name] : kKindNames) {
        if (value == kind) return name;
    }
    return "unknown";
}

std::string DefaultMessage(int code) {
    switch (code) {
        case 202:
            return "Processing";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not found";
        case 421:
            return "Live redirect";
        case 423:
            return "Locked";
        case 426:
            return "Version error";
        case 428:
            return "Soft server maintenance";
        case 500:
            return "Internal server error";
        case 503:
            return "Maintenance";
        default:
            return "Injected fault";
    }
}

bool IsHttpStatus(int code) {
    return code >= 100 && code <= 599;
}

// Reads an optional integer member; false when present but not an integer.
bool ReadInt(const nlohmann::json& json, const char* key, std::int64_t& out) {
    const auto it = json.find(key);
    // An absent member leaves the caller's default in place.
    if (it == json.end()) return true;
    if (!it->is_number_integer()) return false;
    out = it->get<std::int64_t>();
    return true;
}

}  // namespace

std::optional<Fault> ParseFault(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "a fault is a JSON object";
        return std::nullopt;
    }
    Fault fault;
    const auto kind = json.find("kind");
    if (kind == json.end() || !kind->is_string()) {
        error = "a fault needs a \"kind\"";
        return std::nullopt;
    }
    bool known = false;
    for (const auto& [value, name] : kKindNames) {
        if (*kind == name) {
            fault.kind = value;
            known = true;
        }
    }
    if (!known) {
        error = "unknown fault kind " + kind->dump();
        return std::nullopt;
    }

    // Held in 64 bits so that a count too large for an int fails the range check below instead of
    // wrapping when it is narrowed.
    std::int64_t count = 1;
    std::int64_t status = 0;
    std::int64_t httpStatus = 0;
    std::int64_t delay = 0;
    if (!ReadInt(json, "count", count) || !ReadInt(json, "status", status) ||
        !ReadInt(json, "http_status", httpStatus) || !ReadInt(json, "delay_ms", delay)) {
        error = "\"count\", \"status\", \"http_status\" and \"delay_ms\" are integers";
        return std::nullopt;
    }
    // A count of 0 would be decremented to -1 by Take and then last until cleared, so it is
    // refused here.
    if (count == 0 || count < Fault::kUntilCleared || count > 1000000) {
        error = "\"count\" is a number of calls (1 or more) or -1 for every call until cleared";
        return std::nullopt;
    }
    if (delay < 0 || delay > kLongestDelayMs) {
        error = "\"delay_ms\" is between 0 and " + std::to_string(kLongestDelayMs);
        return std::nullopt;
    }
    if (fault.kind == FaultKind::Status && !IsHttpStatus(static_cast<int>(status))) {
        error = "a \"status\" fault needs an HTTP \"status\" between 100 and 599";
        return std::nullopt;
    }
    if (fault.kind == FaultKind::Condition) {
        // The presence test is needed because 0 is accepted as an envelope code and is also the
        // default for a missing "status".
        if (!json.contains("status") || status < -1000 || status > 1000) {
            error = "a \"condition\" fault needs the envelope's \"status\" code";
            return std::nullopt;
        }
        // Without "http_status", a code in the HTTP range is reused and another falls back to 200:
        // status 421 is sent with HTTP 421, status 7 with HTTP 200.
        if (httpStatus == 0) httpStatus = IsHttpStatus(static_cast<int>(status)) ? status : 200;
    }
    if (httpStatus != 0 && !IsHttpStatus(static_cast<int>(httpStatus))) {
        error = "\"http_status\" is between 100 and 599";
        return std::nullopt;
    }

    fault.count = static_cast<int>(count);
    fault.status = static_cast<int>(status);
    fault.httpStatus = static_cast<int>(httpStatus);
    fault.delay = std::chrono::milliseconds(delay);
    if (const auto endpoint = json.find("endpoint"); endpoint != json.end()) {
        if (!endpoint->is_string()) {
            error = "\"endpoint\" is a text such as \"palvern/levels\"";
            return std::nullopt;
        }
        // Take compares names exactly, so outer slashes are removed: "/palvern/levels/" becomes
        // "palvern/levels". A lone "/" ends up empty and so matches every endpoint.
        fault.endpoint = endpoint->get<std::string>();
        while (fault.endpoint.starts_with('/')) fault.endpoint.erase(0, 1);
        while (fault.endpoint.ends_with('/')) fault.endpoint.pop_back();
    }
    if (const auto message = json.find("message"); message != json.end()) {
        if (!message->is_string()) {
            error = "\"message\" is a text";
            return std::nullopt;
        }
        fault.message = message->get<std::string>();
    }
    // An empty "message" is treated like a missing one. The default text follows the fault's
    // status, not its HTTP status.
    if (fault.message.empty()) fault.message = DefaultMessage(fault.status);
    return fault;
}

std::optional<Fault> ParseFaultText(std::string_view text, std::string& error) {
    const nlohmann::json json = ParseOutsideJson(text);
    if (json.is_discarded()) {
        error = "not JSON (or nested more than " + std::to_string(kMaxJsonDepth) + " deep)";
        return std::nullopt;
    }
    return ParseFault(json, error);
}

std::optional<std::vector<Fault>> ParseFaultList(std::string_view text, std::string& error) {
    const nlohmann::json body = ParseOutsideJson(text);
    nlohmann::json entries = body.is_object() && body.contains("faults") ? body["faults"] : body;
    // A lone fault becomes a list of one, also when it is the value of "faults". Text that failed
    // to parse is neither object nor array and ends in the error below.
    if (entries.is_object()) entries = nlohmann::json::array({entries});
    if (!entries.is_array()) {
        error = "Send a fault, a list of faults or {\"faults\": [...]}";
        return std::nullopt;
    }
    std::vector<Fault> faults;
    for (const auto& entry : entries) {
        auto fault = ParseFault(entry, error);
        if (!fault) return std::nullopt;
        faults.push_back(std::move(*fault));
    }
    return faults;
}

// The keys are the ones ParseFault reads, so a fault it accepted can be listed and sent back in
// the same form.
nlohmann::json ToJson(const Fault& fault) {
    nlohmann::json json = {
        {"kind", KindName(fault.kind)},   {"endpoint", fault.endpoint},      {"count", fault.count},
        {"status", fault.status},         {"http_status", fault.httpStatus}, {"message", fault.message},
        {"delay_ms", fault.delay.count()}};
    return json;
}

void FaultSwitches::Add(Fault fault) {
    std::lock_guard lock(m_mutex);
    m_faults.push_back(std::move(fault));
}

void FaultSwitches::Clear() {
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

std::vector<Fault> FaultSwitches::List() const {
    std::lock_guard lock(m_mutex);
    // Returns a copy, so the caller can go through it after the lock is released.
    return m_faults;
}

std::optional<Fault> FaultSwitches::Take(std::string_view endpoint) {
    std::lock_guard lock(m_mutex);
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        // An earlier fault for any endpoint is used up before a later one that names this
        // endpoint.
        if (!it->endpoint.empty() && it->endpoint != endpoint) continue;
        // Copied before the erase below, which destroys the element. The copy carries the count
        // from before this use: a fault with count 2 is returned with 2, then with 1, and is gone
        // for the third call. One with -1 is left as it is.
        Fault taken = *it;
        if (it->count != Fault::kUntilCleared && --it->count == 0) m_faults.erase(it);
        return taken;
    }
    return std::nullopt;
}

}  // namespace RefBackend
