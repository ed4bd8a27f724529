#pragma once
// What the server group asks of the client A/B tests (the backend layer implements
// it), so the core can answer GetClientABGroupIDFromTestID without depending on it.

#include <optional>
#include <string>

namespace ZBCore {

class IClientABTestService {
public:
    virtual ~IClientABTestService() = default;
    // The group's clientID stored for the test; nothing for an empty id or a test
    // never assigned.
    virtual std::optional<std::string> GetGroupIDFromTestID(const std::string& vantorID) const = 0;
};

}  // namespace ZBCore
