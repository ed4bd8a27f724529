#pragma once
// Turns one protocol request into an answer: finds the endpoint, reads the signed
// payload (the query string of a GET, the JSON body of anything else), checks the
// signature of every call that names a player, and runs the endpoint.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/backend/Answer.h"
#include "app/backend/CallLog.h"
#include "app/backend/Database.h"
#include "app/backend/Endpoint.h"
#include "app/backend/PlayerExtras.h"
#include "app/backend/PlayerStore.h"
#include "app/backend/RequestTarget.h"

namespace RefBackend {

struct Route {
    Endpoint* endpoint = nullptr;
    std::string objectId;
    std::string action;
};

class CallDispatcher {
public:
    // `log` (may be null) records every call that reached an endpoint; `extras` (may be
    // null) is the extra data every successful answer to a player carries.
    CallDispatcher(Database& database, PlayerStore& players, CallLog* log = nullptr, PlayerExtras* extras = nullptr)
        : m_database(database), m_players(players), m_log(log), m_extras(extras) {}

    void AddEndpoint(std::unique_ptr<Endpoint> endpoint);
    // The endpoint whose name is the longest prefix of the path, with at most an
    // object id and an action after it.
    std::optional<Route> Resolve(const std::vector<std::string>& segments) const;

    Answer Dispatch(std::string_view method, const RequestTarget& target, const Route& route, std::string_view body,
                    std::int64_t now);

private:
    // The verified player id (empty for an allowed anonymous call), or the refusal.
    std::optional<Answer> Authenticate(const nlohmann::json& payload, const std::string& playerId,
                                       const nlohmann::json& requestData, const RequestTarget& target);

    Answer Record(const std::string& method, const RequestTarget& target, const nlohmann::json& payload,
                  const nlohmann::json& args, const std::string& playerId, Answer answer);

    Database& m_database;
    PlayerStore& m_players;
    CallLog* m_log;
    PlayerExtras* m_extras;
    std::vector<std::unique_ptr<Endpoint>> m_endpoints;
};

}  // namespace RefBackend
