// The answer side of Server: the service's conditions, the envelope and the
// callbacks of one finished send.
//
// The envelope of a backend answer: the body is { "response": "<answer as JSON
// text>" }, the answer { "status": { "code", "message" }, "resources": {...},
// "time": <server epoch ms> }. A call refused before it ran answers
// { "status": <code>, "message": "<why>" } instead.

#include "backend/response/ResponseObjectHandler.h"
#include "backend/server/Server.h"
#include "backend/server/ServerCallbacks.h"
#include "backend/server/ServerStatusCode.h"
#include "core/registry/Zezarude.h"
#include "core/routines/CoroutineHelper.h"
#include "engine/log/Log.h"
#include "engine/net/UrlForDisplay.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"

namespace ZBServer::Server {
namespace {

using Engine::Json::Object;
using Engine::Json::Value;

constexpr std::string_view kTag = "Server";

Object ErrorTable(std::int64_t code, std::string_view status) {
    Object error;
    error.Set("code", static_cast<std::int32_t>(code));
    error.Set("status", status);
    return error;
}

// A JSON number as a whole number; nothing for other kinds.
std::optional<std::int64_t> WholeNumber(const Value* value) {
    if (!value) return std::nullopt;
    if (const auto* number = value->Get<std::int32_t>()) return *number;
    if (const auto* number = value->Get<std::int64_t>()) return *number;
    if (const auto* number = value->Get<float>()) return static_cast<std::int64_t>(*number);
    return std::nullopt;
}

std::string TextOf(const Value* value) {
    const std::string* text = value ? value->AsString() : nullptr;
    return text ? *text : std::string();
}

// Why a body gave no answer, for the error table.
std::string UnreadableBodyStatus(const Engine::HttpResponse& response) {
    return response.HasError() ? response.error : "The answer is not readable JSON";
}

}  // namespace

bool Server::CheckServerKnownErrors(ServerQueueItem& item, const Engine::HttpResponse& response) {
    if (response.text.empty() && response.statusCode == 0) {
        // The connection broke before any answer: always worth another try.
        RetryQueueItem(item, true);
        return true;
    }
    switch (response.statusCode) {
        case ServerStatusCode::PROCESSING:
            PauseQueue();
            StartRoutine(UnPauseAfter(PROCESSING_PAUSE_SECONDS));
            RetryQueueItem(item, true);
            return true;
        case ServerStatusCode::LIVE_REDIRECT_ERROR:
            SwitchEnvironmentAfterRedirect();
            RetryQueueItem(item, true);
            return true;
        case ServerStatusCode::VERSION_ERROR:
            PauseQueue();
            ShowForceUpgradePopUp();
            // No retry: the caller hears that this version may not call any more.
            QueueItemError(item, ErrorTable(ServerStatusCode::VERSION_ERROR, "This version must be updated"));
            return true;
        case ServerStatusCode::MAINTENANCE_ERROR:
        case ServerStatusCode::SOFT_SERVER_MAINTENANCE:
            PauseQueue();
            RetryQueueItem(item, true);
            return true;
        case ServerStatusCode::LOCKED:
            PauseQueue();
            QueueItemError(item, ErrorTable(ServerStatusCode::LOCKED, "Locked"));
            return true;
        default:
            return false;
    }
}

void Server::ShowForceUpgradePopUp() {
    if (m_forceUpgradeShown || !m_delegate) return;
    const Engine::TemplateRef popUp = m_delegate->GetForceUpgradePopUp();
    Engine::World* world = Engine::World::Active();
    if (!popUp || !world) return;
    Engine::Transform* parent = nullptr;
    if (ZBCore::CoreAccess* core = ZBCore::Zezarude::Core()) {
        if (Engine::GameObject* canvas = core->GetCanvas()) parent = &canvas->GetTransform();
    }
    m_forceUpgradeShown = world->Instantiate(popUp, parent) != nullptr;
}

Engine::Routine Server::ProcessResponseRecieved(ItemPtr item, Engine::HttpResponse response) {
    const bool backendCall = item->request.urlOverride.empty();

    // The service's conditions; an answer that arrives while the queue is paused
    // waits for the pause to end.
    if (backendCall) {
        if (m_queuePaused) {
            RetryQueueItem(*item, true);
            co_return;
        }
        if (CheckServerKnownErrors(*item, response)) co_return;
    }

    // No HTTP answer at all.
    if (response.statusCode == 0) {
        RetryQueueItem(*item, false);
        co_return;
    }

    // A plain call: the status is the answer.
    if (!backendCall) {
        if (ServerStatusCode::IsSuccess(response.statusCode)) {
            item->status = QueueStatus::FINISHED;
            CallFinished(*item, nullptr);
        } else {
            QueueItemError(*item, ErrorTable(response.statusCode, response.error));
        }
        co_return;
    }

    // The envelope, decoded on the worker. The frame holds the job; the wait sees it through a plain pointer (g++ 12
    // may destroy a co_await operand's temporaries twice, so they hold no owners).
    const std::shared_ptr<JsonDecodeJob> outer = m_decoder->Decode(response.text);
    const JsonDecodeJob* outerJob = outer.get();
    co_await Engine::WaitUntil{[outerJob] { return outerJob->ready; }};
    const Value* body = outer->result ? &*outer->result : nullptr;
    const Object* envelope = body ? body->AsObject() : nullptr;
    const bool emptyText = body && body->AsString() && body->AsString()->empty();
    if (!body || body->IsNull() || emptyText || !envelope) {
        QueueItemError(*item, ErrorTable(response.statusCode, UnreadableBodyStatus(response)));
        co_return;
    }
    if (const Value* message = envelope->Find("message")) {
        const std::int64_t code = WholeNumber(envelope->Find("status")).value_or(response.statusCode);
        QueueItemError(*item, ErrorTable(code, TextOf(message)));
        co_return;
    }
    const Value* wrapped = envelope->Find("response");
    if (!wrapped || !wrapped->AsString()) {
        QueueItemError(*item, ErrorTable(response.statusCode, "The answer has no \"response\" text"));
        co_return;
    }
    const std::shared_ptr<JsonDecodeJob> inner = m_decoder->Decode(*wrapped->AsString());
    const JsonDecodeJob* innerJob = inner.get();
    co_await Engine::WaitUntil{[innerJob] { return innerJob->ready; }};

    // The answer itself. One without its status and resources is not an answer:
    // the callers hear so rather than waiting for ever.
    const Object* answer = inner->result ? inner->result->AsObject() : nullptr;
    const Value* statusValue = answer ? answer->Find("status") : nullptr;
    const Value* resourcesValue = answer ? answer->Find("resources") : nullptr;
    const Object* status = statusValue ? statusValue->AsObject() : nullptr;
    const Object* resources = resourcesValue ? resourcesValue->AsObject() : nullptr;
    if (!status || !resources) {
        Engine::Log::Warning(kTag, Engine::UrlForDisplay(item->uri) + " answered without \"status\" and \"resources\"");
        QueueItemError(*item, ErrorTable(response.statusCode, "The answer has no status and resources"));
        co_return;
    }
    if (const std::optional<std::int64_t> serverTime = WholeNumber(answer->Find("time"))) {
        m_lastServerTimeOffset = *serverTime - DeviceNow();
    }
    const std::int64_t code = WholeNumber(status->Find("code")).value_or(ServerStatusCode::NO_CODE_RETURNED);

    // Success.
    if (ServerStatusCode::IsSuccess(code)) {
        item->status = QueueStatus::FINISHED;
        const Value* extraData = resources->Find("extra_data");
        const bool frozen = extraData && extraData->AsObject() && extraData->AsObject()->Contains("freeze_requests");
        m_authDetails->SetFreezeRequests(frozen);
        if (frozen && !item->request.ignoreFrozenRequestsFlag) co_return;
        std::shared_ptr<ResponseObjectHandler> handler = m_serverCache->CreateObjectHandler(*resources, *item);
        const std::optional<Requests::CacheSearchCriteria>& hitSearch = item->request.hitCacheSearch;
        if (hitSearch && hitSearch->includeInServerResponse) {
            handler->SearchCache(*hitSearch, item->request.helperCacheSearch);
        }
        CallFinished(*item, handler);
        co_return;
    }

    // A backend error, passed on with its code and message. A code of 0 has no
    // meaning of its own; it is reported like any other failure.
    Object error = ErrorTable(code, TextOf(status->Find("message")));
    error.Set("resources", *resources);
    QueueItemError(*item, error);
}

}  // namespace ZBServer::Server
