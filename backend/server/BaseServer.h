#pragma once
// The base of a per-feature backend front end (players, settings ...): it builds the
// feature's calls and routes their answers to a delegate. Every instance gets its
// own request group id: its full type name followed by a process-wide running
// number, so callers can tell the groups of two instances apart.

#include <string>
#include <string_view>

namespace ZBServer::Requests {

class BaseServer {
public:
    // `fullTypeName` is the subclass's name with its namespace ("ZBServer.Player.PlayerServer").
    explicit BaseServer(std::string_view fullTypeName);
    virtual ~BaseServer() = default;

    const std::string& GetRequestGroup() const { return m_requestGroup; }
    // Calls already queued run to their end.
    virtual void CancelRequests() {}

private:
    std::string m_requestGroup;
};

}  // namespace ZBServer::Requests
