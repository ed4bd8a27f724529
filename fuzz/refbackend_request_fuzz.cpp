// One call as the reference backend receives it, "<METHOD> <request target>\n<body>":
// the request target (path segments, query) -> the endpoint -> the payload (the query
// of a GET, the JSON body of anything else) -> "request_data" -> the player and the
// signature check -> the endpoint's work -> the answer on the wire, against a backend
// holding the seed levels and one player; each call's changes are rolled back after
// it, so every input meets the same database. A payload whose "request_data_hash"
// is "SIGN" is signed with that player's key and made as that player first, so the
// fuzzer gets past the signature check to the endpoints too.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/backend/BackendJson.h"
#include "app/backend/RequestSignature.h"
#include "app/backend/RequestTarget.h"
#include "engine/net/UrlEscape.h"
#include "fuzz/RefBackendFuzzSupport.h"

namespace {

using RefBackend::Answer;

constexpr std::string_view kSignMarker = "SIGN";

struct Player {
    std::string id;
    std::string key;
};

std::optional<Player> CreatePlayer(RefBackend::BackendCore& core) {
    const auto target = RefBackend::ParseRequestTarget("/users");
    const auto route = core.Dispatcher().Resolve(target->segments);
    const Answer answer = core.Dispatcher().Dispatch(
        "POST", *target, *route, R"({"request_data": "{\"args\": {}}", "locale": "en"})", FuzzSupport::kFuzzNow);
    const auto& order = answer.resources.find("order");
    if (order == answer.resources.end() || order->empty()) return std::nullopt;
    return Player{(*order)[0].get<std::string>(), RefBackend::TextMember(answer.resources, "creation_key")};
}

// A GET's payload is its query: the marker there is replaced by the signature.
std::string SignQuery(std::string_view target, const Player& player) {
    const auto parsed = RefBackend::ParseRequestTarget(target);
    if (!parsed || parsed->QueryValue("request_data_hash") != kSignMarker) return std::string(target);
    const std::string requestData = parsed->QueryValue("request_data").value_or("");
    std::string signedTarget(target.substr(0, target.find('?')));
    char separator = '?';
    for (const auto& [key, value] : parsed->query) {
        std::string text = value;
        if (key == "request_data_hash") text = RefBackend::SignRequestData(player.key, requestData);
        if (key == "auth_player_id") text = player.id;
        signedTarget += separator + Engine::UrlEscape(key) + "=" + Engine::UrlEscape(text);
        separator = '&';
    }
    return signedTarget + separator + "auth_player_id=" + Engine::UrlEscape(player.id);
}

std::string SignBody(std::string_view body, const Player& player) {
    nlohmann::json payload = nlohmann::json::parse(body, nullptr, false);
    if (!payload.is_object() || RefBackend::TextMember(payload, "request_data_hash") != kSignMarker) {
        return std::string(body);
    }
    payload["request_data_hash"] =
        RefBackend::SignRequestData(player.key, RefBackend::TextMember(payload, "request_data"));
    payload["auth_player_id"] = player.id;
    return RefBackend::ToJsonText(payload);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::SilenceLog();
    const std::string_view input = FuzzSupport::AsText(data, size);
    const std::size_t lineEnd = input.find('\n');
    const std::string_view line = input.substr(0, lineEnd);
    const std::string_view rawBody = lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return 0;
    const std::string method(line.substr(0, space));
    std::string targetText(line.substr(space + 1));

    static const std::unique_ptr<RefBackend::BackendCore> core = FuzzSupport::MakeBackend(true);
    static const std::optional<Player> player = core ? CreatePlayer(*core) : std::nullopt;
    FuzzSupport::Expect(player && !player->key.empty(), "the backend could not create a player");
    RefBackend::Database::Transaction undo(core->Storage());  // never committed: rolled back
    targetText = SignQuery(targetText, *player);
    const std::string body = SignBody(rawBody, *player);

    const auto target = RefBackend::ParseRequestTarget(targetText);
    if (!target) return 0;
    target->Path();
    const auto route = core->Dispatcher().Resolve(target->segments);
    if (!route) return 0;
    const Answer answer = core->Dispatcher().Dispatch(method, *target, *route, body, FuzzSupport::kFuzzNow);
    const RefBackend::WireAnswer wire = RefBackend::Render(answer, FuzzSupport::kFuzzNow);
    FuzzSupport::Expect(nlohmann::json::parse(wire.body, nullptr, false).is_object(),
                        "the backend answered a body that is not a JSON object", wire.body.substr(0, 200));
    return 0;
}
