#pragma once
// Plain JSON calls to any URL, outside the request queue: no signing, no envelope,
// no retries. The answer is read into a record of the given ServerData type and
// announced through static events. One call at a time: a new call replaces the one
// in flight. Uses the platform's HTTP client of the live world.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "backend/server/ServerData.h"
#include "engine/events/Event.h"
#include "engine/net/HttpClient.h"

namespace ZBServer::Server {

class HTTPRequester {
public:
    static constexpr bool SHOW_DEBUG_LOG = false;

    // NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): event hub
    static inline Engine::Event<const std::shared_ptr<ServerData>&> HTTPResponseReceived;
    static inline Engine::Event<const std::string&> HTTPErrorReceived;
    // NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

    static void GetData(const std::string& url, std::shared_ptr<const ServerData> dataType);
    static void HTTPRequest(const std::string& url, std::shared_ptr<const ServerData> dataType);
    // A "POST" with no body and "Content-Type: application/json".
    static void PostRequest(const std::string& url, std::shared_ptr<const ServerData> dataType);
    static std::shared_ptr<ServerData> ParseData(std::string_view json, const ServerData& type);

    static void SendHTTPResponseReceivedEvent(const std::shared_ptr<ServerData>& data) {
        HTTPResponseReceived.Raise(data);
    }
    static void SendHTTPErrorReceivedEvent(const std::string& error) { HTTPErrorReceived.Raise(error); }

private:
    static void Request_Completed(const Engine::HttpResponse& response);

    // Counts calls; the completion of a replaced call is dropped. The requester is a
    // static facade, so its one call in flight is static too.
    // NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
    static inline std::uint64_t s_activeWebRequest = 0;
    static inline std::shared_ptr<const ServerData> s_dataType;
    // NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)
};

}  // namespace ZBServer::Server
