/*
 * Builds the calls a game client would make, sends them and sorts what comes back. Call chains
 * Build, which assembles and signs the payload, with Send, which runs the transfer through Raw and
 * decodes the body into an error form or an answer. Raw drives the shared HTTP client until its
 * callback has run, so callers see a blocking call. CreatePlayer goes the same way without a
 * signature and yields the id and key that signed calls need.
 */
#include "tests/app/backend/ProtocolClient.h"

#include <gtest/gtest.h>

#include "engine/codec/Base64.h"
#include "engine/codec/Digest.h"
#include "engine/net/UrlEscape.h"

namespace BackendTests {
namespace {

using namespace std::chrono_literals;

// The client hashes ASCII bytes: each character beyond ASCII is one "?" per UTF-16 unit.
std::string AsciiOf(const std::string& utf8) {
    std::string ascii;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0xF0 up lead a character that UTF-16 writes as two units, hence two marks.
        // The two bytes C3 A9 give one "?", for C3, and A9 falls through.
        if (byte < 0x80) {
            ascii += c;
        } else if (byte >= 0xF0) {
            ascii += "??";
        } else if (byte >= 0xC0) {
            ascii += '?';
        }  // continuation bytes add nothing
    }
    return ascii;
}

// Key and text both pass through AsciiOf before the HMAC, and the MAC's raw bytes go into Base64,
// not a hex text.
std::string Sign(const std::string& key, const std::string& text) {
    const auto mac = Engine::Digest::HmacSha256(AsciiOf(key), AsciiOf(text));
    return Engine::Base64::Encode(std::span<const std::uint8_t>(mac.data(), mac.size()));
}

// The client writes request data with ", " between members and ASCII only; the server
// must check that exact text, whatever its spacing.
std::string RequestDataText(const nlohmann::json& args, const std::string& uri) {
    return R"({"args": )" + args.dump(-1, ' ', true) + R"(, "time": 1700000000000, "uri": )" +
           nlohmann::json(uri).dump() + "}";
}

// A string goes into the query bare, without JSON quotes; other values go as their JSON text, so a
// utc_offset of 0 becomes "0".
std::string QueryText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

// Gives -1 when the body decoded to neither form or carries no status, so comparing with a real
// code fails.
int Reply::Code() const {
    if (errorForm) return errorForm->value("status", -1);
    if (answer && answer->contains("status")) return (*answer)["status"].value("code", -1);
    return -1;
}

// The reference points into this Reply, or to the shared empty object, so it must not outlive the
// Reply. Being const, it needs a key to exist before operator[] is used on it.
const nlohmann::json& Reply::Resources() const {
    static const nlohmann::json empty = nlohmann::json::object();
    if (!answer || !answer->contains("resources")) return empty;
    return (*answer)["resources"];
}

std::string EscapeSegment(const std::string& segment) {
    std::string escaped;
    // Relies on UrlEscape having turned a literal plus into %2B, so that a "+" still present
    // stands for a space.
    for (const char c : Engine::UrlEscape(segment)) escaped += c == '+' ? std::string("%20") : std::string(1, c);
    return escaped;
}

// The base address is taken once, so a backend started at another address needs a new client.
ProtocolClient::ProtocolClient(const RefBackend::ReferenceBackend& backend) : m_baseUrl(backend.BaseUrl()) {
    m_http.SetCaFile(backend.CaFile());
}

Engine::HttpRequest ProtocolClient::Build(const CallSpec& spec) const {
    const std::string url = m_baseUrl + spec.path;
    const std::string signedUrl = m_baseUrl + spec.signedForPath.value_or(spec.path);
    // A copy, because the tampering case below changes the args after signing.
    nlohmann::json args = spec.args;
    const std::string requestData = spec.requestDataText.value_or(RequestDataText(args, signedUrl));

    // request_data is a string that holds JSON, not a nested object, because the signature covers
    // its exact text.
    nlohmann::ordered_json payload = {
        {"install_id", "aW5zdGFsbC1pZC1mb3ItdGVzdHM9PT09PT09PT09PT09PT0="},
        {"game_id", "palvern"},
        {"game_edition_id", "android"},
        {"game_edition_version", "1.0.0.1"},
        {"auth_resource_variant", ""},
        {"utc_offset", 0},
        {"request_data", requestData},
    };
    // Without a player neither a hash nor an auth_player_id is added, whatever the signing kind
    // says.
    if (spec.player != nullptr) {
        switch (spec.signing) {
            case Signing::Correct:
                payload["request_data_hash"] = Sign(spec.player->creationKey, requestData);
                break;
            case Signing::WrongKey:
                payload["request_data_hash"] = Sign(spec.player->creationKey + "x", requestData);
                break;
            case Signing::TamperedAfterSigning:
                payload["request_data_hash"] = Sign(spec.player->creationKey, requestData);
                // The hash stays that of the first text while request_data is rebuilt with one
                // more argument, so the two no longer match.
                args["limit"] = 1000;
                payload["request_data"] = RequestDataText(args, signedUrl);
                break;
            case Signing::None:
                break;
        }
        payload["auth_player_id"] = spec.player->id;
    }
    // Merged last, so an extra entry replaces a built field of the same name.
    for (const auto& [key, value] : spec.extraPayload.items()) payload[key] = value;

    Engine::HttpRequest request;
    request.method = spec.method;
    if (spec.method == "GET" || spec.method == "HEAD") {
        std::string query;
        for (const auto& [key, value] : payload.items()) {
            if (!query.empty()) query += '&';
            query += Engine::UrlEscape(key) + "=" + Engine::UrlEscape(QueryText(value));
        }
        request.url = url + "?" + query;
    } else {
        // The override touches the query alone and the body keeps the player's own id. An empty id
        // leaves the parameter out.
        const std::string queryPlayer = spec.queryPlayerId.value_or(spec.player != nullptr ? spec.player->id : "");
        request.url = queryPlayer.empty() ? url : url + "?auth_player_id=" + Engine::UrlEscape(queryPlayer);
        request.SetJsonBody(payload.dump());
    }
    return request;
}

Engine::HttpResponse ProtocolClient::Raw(Engine::HttpRequest request) {
    std::optional<Engine::HttpResponse> result;
    m_http.Send(std::move(request), [&](const Engine::HttpResponse& response) { result = response; });
    // At most 200 rounds of up to 100 ms, about 20 seconds, so a lost call fails the test instead
    // of hanging it.
    for (int attempt = 0; attempt < 200 && !result; ++attempt) {
        m_http.WaitForCompleted(100ms);
        m_http.Poll();
    }
    EXPECT_TRUE(result.has_value()) << "the call never completed";
    return result.value_or(Engine::HttpResponse{});
}

Reply ProtocolClient::Send(Engine::HttpRequest request) {
    const Engine::HttpResponse response = Raw(std::move(request));
    Reply reply;
    reply.httpStatus = response.statusCode;
    reply.error = response.error;
    reply.text = response.text;
    // Parsing without exceptions turns a malformed body into a discarded value, which is not an
    // object, so the reply then holds just the raw fields.
    const nlohmann::json body = nlohmann::json::parse(response.text, nullptr, false);
    if (!body.is_object()) return reply;
    if (body.contains("message")) {
        reply.errorForm = body;
    } else if (const auto inner = body.find("response"); inner != body.end() && inner->is_string()) {
        // The answer is JSON inside a JSON string and takes a second parse.
        const nlohmann::json answer = nlohmann::json::parse(inner->get<std::string>(), nullptr, false);
        if (!answer.is_discarded()) reply.answer = answer;
    }
    return reply;
}

Reply ProtocolClient::Call(const CallSpec& spec) {
    return Send(Build(spec));
}

Player ProtocolClient::CreatePlayer() {
    CallSpec spec;
    spec.method = "POST";
    spec.path = "users";
    spec.extraPayload = {{"locale", "en"}, {"vendor_id", "VENDOR"}, {"client_ab_groups", {{"test_a", "b"}}}};
    const Reply reply = Call(spec);
    EXPECT_EQ(reply.Code(), 201) << reply.text;
    Player player;
    const auto& resources = reply.Resources();
    // A refused creation has no order list; the player then keeps an empty id.
    if (resources.contains("order") && !resources["order"].empty()) player.id = resources["order"][0];
    player.creationKey = resources.value("creation_key", "");
    return player;
}

}  // namespace BackendTests
