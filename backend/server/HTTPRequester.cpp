/*
 * Sends a JSON POST through the live world's HTTP client and turns the answer into a record that
 * goes out as an event. GetData and HTTPRequest both forward to PostRequest, which keeps the
 * record type and a call number in statics. Request_Completed takes the type back out and raises
 * either the error event or the parsed record.
 */
#include "backend/server/HTTPRequester.h"

#include "engine/log/Log.h"
#include "engine/world/Platform.h"
#include "engine/world/World.h"

namespace ZBServer::Server {
namespace {
constexpr std::string_view kTag = "HTTPRequester";
}

void HTTPRequester::GetData(const std::string& url, std::shared_ptr<const ServerData> dataType) {
    PostRequest(url, std::move(dataType));
}

void HTTPRequester::HTTPRequest(const std::string& url, std::shared_ptr<const ServerData> dataType) {
    PostRequest(url, std::move(dataType));
}

void HTTPRequester::PostRequest(const std::string& url, std::shared_ptr<const ServerData> dataType) {
    Engine::World* world = Engine::World::Active();
    Engine::Platform* platform = world ? world->Platform() : nullptr;
    Engine::HttpClient* client = platform ? platform->http : nullptr;
    // Refusing before the statics change lets an earlier call still in flight keep its type and
    // complete.
    if (!client || !dataType) {
        SendHTTPErrorReceivedEvent(client ? "no record type to read the answer into" : "no HTTP client");
        return;
    }
    // One call at a time: the one in flight is replaced, and its answer dropped.
    s_dataType = std::move(dataType);
    const std::uint64_t call = ++s_activeWebRequest;
    Engine::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.SetHeader("Content-Type", "application/json");
    client->Send(std::move(request), [call](const Engine::HttpResponse& response) {
        // If call 4 is in flight when call 5 starts, the completion of 4 finds the counter at 5
        // and is ignored.
        if (call == s_activeWebRequest) Request_Completed(response);
    });
}

void HTTPRequester::Request_Completed(const Engine::HttpResponse& response) {
    // Moving the type out empties the static before an event is raised, so a handler can start a
    // new call without its type being cleared afterwards.
    const std::shared_ptr<const ServerData> dataType = std::move(s_dataType);
    if (!dataType) return;
    if (response.HasError()) {
        Engine::Log::Warning(kTag, "Error While Sending: " + response.error);
        SendHTTPErrorReceivedEvent(response.error);
        return;
    }
    if (SHOW_DEBUG_LOG) Engine::Log::Debug(kTag, "answer: " + response.text);
    SendHTTPResponseReceivedEvent(ParseData(response.text, *dataType));
}

std::shared_ptr<ServerData> HTTPRequester::ParseData(std::string_view json, const ServerData& type) {
    return type.CreateFromJSON(json);
}

}  // namespace ZBServer::Server
