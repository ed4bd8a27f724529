/*
 * Routes a request path to an endpoint and runs the call on it. Resolve gives the Route that
 * Dispatch needs; Dispatch then reads the payload, parses its request_data, settles the player id
 * and has Authenticate check the signature before the endpoint runs. Handle runs inside one
 * database transaction, so its database writes are kept or dropped together. Malformed input ends
 * in 400, a missing or wrong signature in 401, and an exception from the endpoint in 500.
 */
#include "app/backend/CallDispatcher.h"

#include <algorithm>
#include <exception>

#include "app/backend/BackendJson.h"
#include "app/backend/RequestSignature.h"
#include "engine/log/Log.h"

namespace RefBackend {
namespace {

constexpr std::string_view kTag = "Backend";

// Empty pieces are dropped: "a//b/" gives "a" and "b", and an empty name gives no parts.
std::vector<std::string> SplitName(std::string_view name) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (end > start) parts.emplace_back(name.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// A GET's payload is its query string; every value arrives as text. A key given twice
// is refused: which copy was signed would be anyone's guess.
std::optional<nlohmann::json> PayloadFromQuery(const RequestTarget& target, std::string& error) {
    nlohmann::json payload = nlohmann::json::object();
    for (const auto& [key, value] : target.query) {
        if (payload.contains(key)) {
            error = "The query names \"" + key + "\" twice";
            return std::nullopt;
        }
        payload[key] = value;
    }
    return payload;
}

std::optional<nlohmann::json> PayloadFromBody(std::string_view body, std::string& error) {
    nlohmann::json payload = ParseOutsideJson(body);
    if (!payload.is_object()) {
        error = "The body must be the call's payload: a JSON object, nested at most " + std::to_string(kMaxJsonDepth) +
                " deep";
        return std::nullopt;
    }
    return payload;
}

}  // namespace

void CallDispatcher::AddEndpoint(std::unique_ptr<Endpoint> endpoint) {
    m_endpoints.push_back(std::move(endpoint));
}

// The longest matching name wins, and between equal lengths the endpoint added first. For an
// endpoint named "users", the path users/42/x leaves two segments: object id "42" and action "x".
std::optional<Route> CallDispatcher::Resolve(const std::vector<std::string>& segments) const {
    std::optional<Route> best;
    std::size_t bestLength = 0;
    for (const auto& endpoint : m_endpoints) {
        const auto name = SplitName(endpoint->Name());
        // Since bestLength starts at 0, an endpoint with an empty name never matches.
        if (name.size() > segments.size() || name.size() <= bestLength) continue;
        if (!std::equal(name.begin(), name.end(), segments.begin())) continue;
        const std::size_t rest = segments.size() - name.size();
        if (rest > 2) continue;
        Route route;
        // The pointer is borrowed from m_endpoints, so a Route must not outlive the dispatcher.
        route.endpoint = endpoint.get();
        if (rest >= 1) route.objectId = segments[name.size()];
        if (rest == 2) route.action = segments[name.size() + 1];
        best = std::move(route);
        bestLength = name.size();
    }
    return best;
}

// An empty result means the signature holds; otherwise the answer is the refusal to send. Dispatch
// must already have checked that request_data is a string, because the lookup below throws when it
// is not, and that would happen outside Dispatch's try block.
std::optional<Answer> CallDispatcher::Authenticate(const nlohmann::json& payload, const std::string& playerId,
                                                   const nlohmann::json& requestData, const RequestTarget& target) {
    const auto creationKey = m_players.CreationKey(playerId);
    if (!creationKey) return Answer::Error(401, "Unknown player " + playerId);

    const auto hash = payload.find("request_data_hash");
    if (hash == payload.end() || !hash->is_string()) return Answer::Error(401, "The call is not signed");
    // The exact text received: a re-serialised form could differ from what was signed.
    const std::string& signedText = payload.at("request_data").get_ref<const std::string&>();
    // The expected signature is computed again from the player's stored creation key and compared
    // with the one sent.
    if (!SignaturesEqual(SignRequestData(*creationKey, signedText), hash->get_ref<const std::string&>())) {
        return Answer::Error(401, "The signature does not match the request data");
    }
    // The signed data names the URL it was made for; a signature lifted onto another
    // endpoint or object is refused.
    const auto uri = requestData.find("uri");
    const auto signedPath =
        uri != requestData.end() && uri->is_string() ? UrlPathSegments(uri->get<std::string>()) : std::nullopt;
    if (!signedPath || *signedPath != target.segments) {
        return Answer::Error(401, "The request data was signed for another call");
    }
    return std::nullopt;
}

Answer CallDispatcher::Dispatch(std::string_view method, const RequestTarget& target, const Route& route,
                                std::string_view body, std::int64_t now) {
    Call call;
    // HEAD becomes GET here, so its payload is read from the query and endpoints do not need to
    // know it.
    call.method = method == "HEAD" ? "GET" : std::string(method);
    call.objectId = route.objectId;
    call.action = route.action;
    call.now = now;

    std::string error;
    auto payload = call.method == "GET" ? PayloadFromQuery(target, error) : PayloadFromBody(body, error);
    if (!payload) return Answer::Error(400, error);

    const auto requestDataText = payload->find("request_data");
    if (requestDataText == payload->end() || !requestDataText->is_string()) {
        return Answer::Error(400, "The payload has no \"request_data\" text");
    }
    // request_data is JSON text inside the payload, so it gets its own parse and its own depth
    // limit.
    const nlohmann::json requestData = ParseOutsideJson(requestDataText->get_ref<const std::string&>());
    if (!requestData.is_object()) {
        return Answer::Error(
            400, "\"request_data\" is not a JSON object nested at most " + std::to_string(kMaxJsonDepth) + " deep");
    }

    const auto bodyPlayer = payload->find("auth_player_id");
    if (bodyPlayer != payload->end() && !bodyPlayer->is_string()) {
        return Answer::Error(400, "\"auth_player_id\" is a text");
    }
    std::string playerId = bodyPlayer != payload->end() ? bodyPlayer->get<std::string>() : std::string();
    // For a GET the query already is the payload, so there is no second id to compare.
    if (call.method != "GET") {
        // Other methods repeat the player id in the query.
        const auto queryPlayer = target.QueryValue("auth_player_id");
        if (queryPlayer && !playerId.empty() && *queryPlayer != playerId) {
            return Answer::Error(401, "auth_player_id differs between the query and the payload");
        }
        // An id given in the query alone still counts as naming a player, so the call must carry a
        // valid signature.
        if (queryPlayer && playerId.empty()) playerId = *queryPlayer;
    }

    // An empty auth_player_id is treated like a missing one: the call is anonymous, and the
    // endpoint decides whether it accepts that.
    if (playerId.empty()) {
        if (!route.endpoint->AllowsAnonymous(call.method, call.objectId, call.action)) {
            return Answer::Error(401, "This call needs a signed player (auth_player_id and request_data_hash)");
        }
    } else if (auto refused = Authenticate(*payload, playerId, requestData, target)) {
        Engine::Log::Warning(kTag, call.method + " " + target.Path() + ": refused: " + refused->message);
        return *refused;
    }

    call.playerId = playerId;
    if (const auto args = requestData.find("args"); args != requestData.end() && args->is_object()) call.args = *args;
    // Moved last, because the lookups above read through iterators into the payload.
    call.payload = std::move(*payload);

    try {
        // If Handle throws, the transaction is destroyed before the catch block runs, which rolls
        // the changes back.
        Database::Transaction transaction(m_database);
        Answer answer = route.endpoint->Handle(call);
        // Commit runs whatever the answer's code is. A failed commit replaces a success answer
        // alone, so an answer that already reports a failure keeps its own code and message.
        if (!transaction.Commit() && IsSuccessCode(answer.code)) {
            answer = Answer::Failure(500, "The change could not be stored");
        }
        Engine::Log::Info(kTag, call.method + " " + target.Path() + " -> " + std::to_string(answer.code));
        return answer;
    } catch (const std::exception& failure) {
        Engine::Log::Error(kTag, call.method + " " + target.Path() + ": " + failure.what());
        // The exception text goes to the log, while the client gets a fixed message.
        return Answer::Error(500, "The call failed on the server");
    }
}

}  // namespace RefBackend
