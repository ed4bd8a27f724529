#pragma once
// The base of a per-feature backend front end (players, settings ...): it builds the
// feature's calls and routes their answers to a delegate. Every instance gets its
// own request group id: its full type name followed by a process-wide running
// number, so callers can tell the groups of two instances apart.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace ZBServer::Requests {

class BaseServer {
public:
    // `fullTypeName` is the subclass's name with its namespace ("ZBServer.Player.PlayerServer").
    explicit BaseServer(std::string_view fullTypeName);
    virtual ~BaseServer() = default;

    const std::string& GetRequestGroup() const { return m_requestGroup; }
    // Calls already queued run to their end.
    virtual void CancelRequests() {}

protected:
    // Wraps a callback of a queued call so that it does nothing once this front end
    // is gone: the queue may outlive the feature that asked.
    template <typename Callback>
    auto WhileAlive(Callback callback) const {
        return [alive = std::weak_ptr<const int>(m_alive), callback = std::move(callback)](auto&&... args) {
            if (!alive.expired()) callback(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::string m_requestGroup;
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

}  // namespace ZBServer::Requests
