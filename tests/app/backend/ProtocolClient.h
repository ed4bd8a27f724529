#pragma once
// The test side of the protocol: builds calls the way the game's client does (signed
// payload in the query of a GET, as the JSON body of anything else) and reads the
// answers back. Written from the protocol, not from the server's code, so the two can
// disagree and a test then fails.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/backend/ReferenceBackend.h"
#include "engine/net/HttpClient.h"

namespace BackendTests {

struct Player {
    std::string id;
    std::string creationKey;
};

// How a call's signature is made; the broken kinds show the server refusing them.
enum class Signing { Correct, None, WrongKey, TamperedAfterSigning };

struct CallSpec {
    std::string method = "GET";
    std::string path;  // below the base address, e.g. "palvern/levels" or "test/documents/<escaped id>"
    nlohmann::json args = nlohmann::json::object();
    nlohmann::json extraPayload = nlohmann::json::object();  // merged into the payload
    const Player* player = nullptr;
    Signing signing = Signing::Correct;
    std::optional<std::string> requestDataText;  // a hand-made "request_data" text (still signed as given)
    std::optional<std::string> signedForPath;    // sign for this path while sending to `path`
    std::optional<std::string> queryPlayerId;    // overrides "auth_player_id" in the query of a non-GET
};

// A decoded answer: either form of it.
struct Reply {
    long httpStatus = 0;
    std::string error;                        // the transfer's error text, "OK" when it completed
    std::string text;                         // the raw body
    std::optional<nlohmann::json> errorForm;  // {"status", "message"} when refused
    std::optional<nlohmann::json> answer;     // the decoded "response" text otherwise

    int Code() const;  // the answer's status code, or the error form's
    const nlohmann::json& Resources() const;
};

class ProtocolClient {
public:
    explicit ProtocolClient(const RefBackend::ReferenceBackend& backend);

    Engine::HttpRequest Build(const CallSpec& spec) const;
    Reply Call(const CallSpec& spec);
    Reply Send(Engine::HttpRequest request);
    Engine::HttpResponse Raw(Engine::HttpRequest request);
    Player CreatePlayer();

    Engine::HttpClient& Http() { return m_http; }
    const std::string& BaseUrl() const { return m_baseUrl; }

private:
    std::string m_baseUrl;
    Engine::HttpClient m_http;
};

// Escapes one path segment (a space is %20 in a path).
std::string EscapeSegment(const std::string& segment);

}  // namespace BackendTests
