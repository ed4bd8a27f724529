#pragma once
// One service endpoint ("users", "palvern/levels" ...) and the call it is given.
// A new endpoint is a class like these, added to the backend's list.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "app/backend/Answer.h"

namespace RefBackend {

// A call that passed the payload and signature checks.
struct Call {
    std::string method;                                 // "HEAD" arrives as "GET"
    std::string objectId;                               // the path segment after the endpoint, or empty
    std::string action;                                 // the segment after that, or empty
    nlohmann::json args = nlohmann::json::object();     // "args" of the signed request data
    nlohmann::json payload = nlohmann::json::object();  // every payload entry ("locale", "vendor_id" ...)
    std::string playerId;                               // verified; empty for a call made before the player exists
    std::int64_t now = 0;                               // server epoch ms
};

class Endpoint {
public:
    virtual ~Endpoint() = default;
    // The path below the base address, e.g. "palvern/levels".
    virtual std::string_view Name() const = 0;
    // Whether the call may be made without a player id (only creating a player).
    virtual bool AllowsAnonymous(std::string_view method, std::string_view objectId, std::string_view action) const {
        (void)method, (void)objectId, (void)action;
        return false;
    }
    virtual Answer Handle(const Call& call) = 0;
};

}  // namespace RefBackend
