// The queue side of Server: queueing with the cache answer, merging, the queue pass,
// sending, the time-out timer, retries and reporting.

#include <cassert>
#include <exception>

#include "backend/auth/AuthPayload.h"
#include "backend/queue/QueueKey.h"
#include "backend/response/ResponseObjectHandler.h"
#include "backend/server/Server.h"
#include "backend/server/ServerCallbacks.h"
#include "backend/server/ServerStatusCode.h"
#include "backend/server/ServerUrl.h"
#include "engine/json/JsonText.h"
#include "engine/log/Log.h"
#include "engine/net/UrlEscape.h"
#include "engine/net/UrlForDisplay.h"

namespace ZBServer::Server {
namespace {

constexpr std::string_view kTag = "Server";

Engine::Json::Object ErrorTable(std::int32_t code, std::string_view status) {
    Engine::Json::Object error;
    error.Set("code", code);
    error.Set("status", status);
    return error;
}

}  // namespace

std::string Server::AddRequest(const Requests::Request& request, const std::string& groupId,
                               ErrorCallback errorCallback, HandlerCallback finishedCallback,
                               HandlerCallback cacheCallback, std::int64_t cacheTimeout, float responseTimeout) {
    return QueueRequest(request, groupId, std::move(errorCallback), std::move(finishedCallback),
                        std::move(cacheCallback), cacheTimeout, responseTimeout);
}

// Builds the item first, because the cache lookup and the merge both work on its key. The request
// is moved into the item halfway through, so whatever is needed from the parameter is read before
// that. Nothing is sent here: a queued item waits for the next CheckQueue pass.
std::string Server::QueueRequest(Requests::Request request, const std::string& groupId, ErrorCallback errorCallback,
                                 HandlerCallback finishedCallback, HandlerCallback cacheCallback,
                                 std::int64_t cacheTimeout, float responseTimeout) {
    assert(m_serverCache && "Server::Initialise runs before the first call is queued");

    // The offset travels with the call; only a known player (or a forced call) goes out.
    request.utcOffset = m_lastServerTimeOffset;
    const bool mayGoOut = request.forceDoRequest || !GetAuthPlayer().empty();

    // The item.
    auto item = std::make_shared<ServerQueueItem>();
    item->creationTimeStamp = DeviceNow();
    item->status = QueueStatus::NEW_REQUEST;
    item->uri = request.urlOverride.empty() ? CreateAuthURLPrefix(m_baseURI, request) : request.urlOverride;
    item->responseTimeout = responseTimeout;
    item->cacheTimeout = cacheTimeout;
    item->callbacks.push_back(
        QueueCallbacks{std::move(finishedCallback), std::move(errorCallback), std::move(cacheCallback), groupId, {}});
    item->request = std::move(request);
    item->cacheKey = CreateQueueKey(item->request, item->uri);
    std::string key = item->cacheKey;  // not const: every return moves it out

    // The cache's answer: a fresh one ends the call, a stale one is offered meanwhile.
    const bool frozenHere = GetRequestsFrozen() && !item->request.ignoreFrozenRequestsFlag;
    if (std::shared_ptr<ResponseObjectHandler> cached = m_serverCache->GetCachedObjectHandler(*item)) {
        item->request.cachedTimestamp = cached->GetCreationTime();
        cached->SetObjectsAsImportant(item->request.cacheToDisk);
        // The age must be strictly below the limit: with a cacheTimeout of 60000, an answer 59999
        // ms old is fresh and one of 60000 ms is stale. While requests are frozen, a cached answer
        // of any age counts as fresh, unless the call ignores the freeze.
        const bool fresh = GetServerAdjustedEpochTimeMills() - cached->GetCreationTime() < cacheTimeout || frozenHere;
        if (fresh) {
            item->status = QueueStatus::FINISHED;
            CallFinished(*item, cached);
            return key;
        }
        for (const QueueCallbacks& callbacks : std::vector<QueueCallbacks>(item->callbacks)) {
            InvokeCallerCallback(callbacks.cache, cached, "cache", item->uri);
        }
    }

    // Calls that may not go out now are not queued.
    if (!mayGoOut || frozenHere) return key;

    // One item per key: an identical call still running takes this caller along.
    if (ItemPtr* existing = m_requestQueue.Find(key); existing && IsActive((*existing)->status)) {
        (*existing)->callbacks.push_back(std::move(item->callbacks.front()));
        return key;
    }
    m_requestQueue.Set(key, std::move(item));
    return key;
}

void Server::FlushQueue() {
    if (m_serverCache) m_serverCache->DrainWriteCompletions();
    CheckQueue();
}

// Sends what is sendable, and empties the queue only in a later pass that sent nothing and finds
// nothing in flight. Until then ended items stay in the map beside the running ones.
void Server::CheckQueue() {
    m_hasInternet = HasNetwork();
    if (!m_hasInternet || m_queuePaused || m_requestQueue.Empty()) return;
    if (!m_settings.http) {
        // The pass repeats on every tick, so the flag keeps this warning to a single log line.
        if (!m_reportedNoHttpClient) {
            Engine::Log::Warning(kTag, "no HTTP client: backend calls wait in the queue");
            m_reportedNoHttpClient = true;
        }
        return;
    }

    // Sending may queue further calls (a callback, a saved request): visit a snapshot.
    std::vector<ItemPtr> items;
    items.reserve(m_requestQueue.Size());
    m_requestQueue.ForEach([&](const std::string&, const ItemPtr& item) { items.push_back(item); });

    bool sentAny = false;
    for (const ItemPtr& item : items) {
        if (!IsSendable(item->status)) continue;
        // Caught per item, so one call that cannot be sent does not hold up those behind it.
        try {
            AuthRequest(item);
            sentAny = true;
        } catch (const std::exception& error) {
            Engine::Log::Error(kTag, "sending " + Engine::UrlForDisplay(item->uri) + " failed: " + error.what());
        }
    }
    if (sentAny) return;

    // Nothing left to send and nothing on its way back: everything left has ended.
    bool anyInFlight = false;
    m_requestQueue.ForEach(
        [&](const std::string&, const ItemPtr& item) { anyInFlight = anyInFlight || IsInFlight(item->status); });
    if (!anyInFlight) m_requestQueue.Clear();
}

// Sends one item, by one of two routes. A normal call gets an auth payload, in the query for GET
// and in the body otherwise; a call with urlOverride goes to that address as it stands, without
// the payload. Both then share the status, timer and send steps.
void Server::AuthRequest(const ItemPtr& item) {
    Requests::Request& request = item->request;
    Engine::HttpRequest http;
    std::string body;
    if (request.urlOverride.empty()) {
        const std::string url = CreateAuthURLPrefix(m_baseURI, request);
        // The signature covers the URL inside the request data. A call moved to another
        // environment (421) carries a new URL there, so it is signed again; any other
        // resend keeps the signature of its first attempt.
        if (request.requestData.uri && *request.requestData.uri != url) request.requestHash.clear();
        Engine::Json::Object payload = CreateAuthPayload(*m_authDetails, request, url, m_settings.applicationVersion);
        if (request.unAuthPayload) {
            for (const auto& [entryKey, value] : *request.unAuthPayload) payload.Set(entryKey, value);
        }
        // Holds the URL without its query, as log lines print this field. The queue key is not
        // rebuilt, so the item stays under the key it was queued with even when the URL changes.
        item->uri = url;
        if (request.method == "GET") {
            http.url = url + "?" + SerializePayload(payload);
        } else {
            const std::string& playerId = GetAuthPlayer();
            http.url = playerId.empty() ? url : url + "?auth_player_id=" + Engine::UrlEscape(playerId);
            // A ready argsString is sent verbatim; the payload is serialised only when there is
            // none.
            body = request.requestData.argsString ? *request.requestData.argsString : Engine::Json::Write(payload);
        }
    } else {
        http.url = request.urlOverride;
        item->uri = request.urlOverride;
        if (request.method != "GET") {
            body = request.requestData.argsString ? *request.requestData.argsString
                                                  : Engine::Json::Write(request.requestData.args);
        }
    }
    // HEAD replaces the method only on the wire; the choice of query or body still follows
    // request.method.
    http.method = request.doHeadRequest ? "HEAD" : request.method;
    if (request.method != "GET") http.SetJsonBody(std::move(body));

    // Status and attempt are set before Send, because OnHttpCompleted and TimeoutTimer act only
    // when both match. After a retry the item is on attempt 2, so whatever still belongs to
    // attempt 1 ends without effect.
    item->status = QueueStatus::IN_PROGRESS;
    const std::uint64_t attempt = ++item->attempt;
    if (item->responseTimeout > 0) item->timeoutTimer = StartRoutine(TimeoutTimer(item, attempt));
    // The callback shares ownership of the item, which therefore survives a cleared queue, but it
    // holds a bare pointer to the server, so calls in flight must be abandoned before the server
    // goes.
    const Engine::HttpClient::RequestId id = m_settings.http->Send(
        std::move(http),
        [this, item, attempt](const Engine::HttpResponse& response) { OnHttpCompleted(item, attempt, response); });
    item->httpRequest = id;
    m_inFlightRequests.insert(id);
}

void Server::OnHttpCompleted(const ItemPtr& item, std::uint64_t attempt, const Engine::HttpResponse& response) {
    m_inFlightRequests.erase(item->httpRequest);
    // A send that timed out, or an older send of the same item, is over already.
    if (item->attempt != attempt || item->status != QueueStatus::IN_PROGRESS) return;
    item->httpRequest = 0;
    // Stopped before the answer is processed, so time spent decoding does not count towards the
    // time-out.
    StopRoutine(item->timeoutTimer);
    StartRoutine(ProcessResponseRecieved(item, response));
}

// The item is taken by value so that the coroutine frame keeps it alive during the wait.
Engine::Routine Server::TimeoutTimer(ItemPtr item, std::uint64_t attempt) {
    co_await Engine::WaitForSecondsRealtime{item->responseTimeout};
    // The call may have been answered or sent again during the wait; then this timer no longer
    // concerns it.
    if (item->attempt != attempt || item->status != QueueStatus::IN_PROGRESS) co_return;
    item->timeoutTimer = {};
    if (item->httpRequest != 0) {
        if (m_settings.http) m_settings.http->Cancel(item->httpRequest);
        m_inFlightRequests.erase(item->httpRequest);
        item->httpRequest = 0;
    }
    Engine::Log::Warning(kTag, Engine::UrlForDisplay(item->uri) + " got no answer within " +
                                   std::to_string(item->responseTimeout) + " s");
    // With this status a late completion is ignored. The time-out is reported at once instead of
    // going through RetryQueueItem, so it uses up no retry.
    item->status = QueueStatus::TIMEOUT;
    const Engine::Json::Object error = ErrorTable(ServerStatusCode::REQUEST_TIMEOUT, "Max specified timeout reached");
    for (const QueueCallbacks& callbacks : std::vector<QueueCallbacks>(item->callbacks)) {
        InvokeCallerCallback(callbacks.error, error, "error", item->uri);
    }
}

// Only marks the item; the sending is left to a queue pass. With MAX_RETRIES at 2 and a count
// starting from 0, two failures are repeated and the third is reported. Forced retries pass the
// limit but are counted too, so they use up the allowance of ordinary ones.
void Server::RetryQueueItem(ServerQueueItem& item, bool forceRetry) {
    if (forceRetry || item.numRetries < MAX_RETRIES) {
        item.status = QueueStatus::REPEAT;
        ++item.numRetries;
        return;
    }
    QueueItemError(item, ErrorTable(ServerStatusCode::NETWORK_LOSS, "Max retries exceeded"));
}

// Ends the item before telling its callers, so a callback that looks at the queue sees the final
// status. The loop runs over a copy, since a callback may queue calls and a change to the list
// would invalidate the iteration.
void Server::QueueItemError(ServerQueueItem& item, const Engine::Json::Object& error) {
    item.status = QueueStatus::ERROR;
    for (const QueueCallbacks& callbacks : std::vector<QueueCallbacks>(item.callbacks)) {
        InvokeCallerCallback(callbacks.error, error, "error", item.uri);
    }
}

// Gives every merged caller the same handler object. The status is left alone: QueueRequest, for
// one, sets FINISHED before calling this.
void Server::CallFinished(ServerQueueItem& item, const std::shared_ptr<ResponseObjectHandler>& handler) {
    for (const QueueCallbacks& callbacks : std::vector<QueueCallbacks>(item.callbacks)) {
        InvokeCallerCallback(callbacks.finished, handler, "finished", item.uri);
    }
}

}  // namespace ZBServer::Server
