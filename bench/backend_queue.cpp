// The request queue's hot paths on the main thread: a call answered by a fresh
// cached answer (queue key, cache lookup, the caller's callback; nothing is sent),
// a call merged into an identical one already queued, and the two JSON decodes of a
// ten-level answer that run on the worker thread.
// Goal: a fresh cached answer costs well under 50 us, so game code may ask freely.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backend/documents/levels/LevelDocuments.h"
#include "backend/queue/QueueKey.h"
#include "backend/server/Server.h"
#include "backend/server/ServerUrl.h"
#include "engine/json/JsonText.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/world/World.h"

namespace {

using ZBServer::Requests::Request;
using ZBServer::Server::Server;

// Ten levels and their order, as the backend answers "palvern/levels".
Engine::Json::Object LevelResources() {
    Engine::Json::Object hits;
    Engine::Json::Array order;
    for (int i = 0; i < 10; ++i) {
        const std::string id = "level_" + std::to_string(i);
        Engine::Json::Object level;
        level.Set("object_id", id);
        level.Set("object_type", "palvern_level");
        level.Set("updated_on", std::int64_t{1700000000000});
        level.Set("category_id", "baby");
        level.Set("level_type", "end_stage");
        level.Set("client_id", "Stage_" + id);
        level.Set("minigame_ids", Engine::Json::Array{Engine::Json::Value("Stage_" + id)});
        hits.Set(id, level);
        order.emplace_back(id);
    }
    Engine::Json::Object levelOrder;
    levelOrder.Set("object_id", "order");
    levelOrder.Set("object_type", "level_order");
    levelOrder.Set("ordered_level_ids", order);
    Engine::Json::Object helpers;
    helpers.Set("order", levelOrder);
    Engine::Json::Object resources;
    resources.Set("hits", hits);
    resources.Set("order", order);
    resources.Set("helper_objects", helpers);
    return resources;
}

class NoDelegate : public Server::IDelegate {
public:
    void RegisterServerObjects() override { GameRequests::RegisterLevelDocuments(); }
    Engine::TemplateRef GetForceUpgradePopUp() const override { return {}; }
    Engine::TemplateRef GetForceABSystemPrefab() const override { return {}; }
};

// A started queue without an HTTP client, with one levels answer in its cache.
struct Queue {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "lifepath-bench-queue";
    std::unique_ptr<Engine::PreferenceStore> preferences = Engine::PreferenceStore::InMemory();
    Engine::LogCapture quiet;
    Engine::World world;
    NoDelegate delegate;
    std::unique_ptr<Server> server;
    Request request;

    Queue() {
        std::filesystem::create_directories(folder);
        ZBServer::Server::ServerSettings settings;
        settings.dataFolder = folder;
        settings.preferences = preferences.get();
        settings.endpoints.liveBaseURI = "https://live.backend.example:743/";
        settings.endpoints.testBaseURI = "https://uat.backend.example:743/";
        settings.hasNetwork = [] { return false; };
        server = std::make_unique<Server>(std::move(settings));
        server->Initialise(&delegate);
        server->GetAuthDetails().SetAuthPlayerId("5f2b9c7e1a4d3b0012ab34cd");

        request.endpoint = "palvern/levels";
        request.requestData.args.Set("limit", -1);
        request.requestData.args.Set("sort_by", "new");
        ZBServer::Server::QueueItem item;
        item.request = request;
        item.cacheKey = ZBServer::Server::CreateQueueKey(
            request, ZBServer::Server::CreateAuthURLPrefix(server->GetBaseURI(), request));
        server->GetServerCache().CreateObjectHandler(LevelResources(), item);
    }
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;
    ~Queue() {
        server.reset();
        std::filesystem::remove_all(folder);
    }
};

void BM_FreshCachedAnswer(benchmark::State& state) {
    Queue queue;
    int answered = 0;
    for (auto _ : state) {
        queue.server->QueueRequest(
            queue.request, "bench", {}, [&](const auto&) { ++answered; }, {}, 60'000);
    }
    if (answered != static_cast<int>(state.iterations())) state.SkipWithError("a call was not answered from the cache");
}
BENCHMARK(BM_FreshCachedAnswer);

void BM_MergeIntoQueuedCall(benchmark::State& state) {
    Queue queue;
    queue.server->GetServerCache().NukeLocalCache();
    Request call = queue.request;
    call.requestData.args.Set("limit", 5);  // not cached: it waits in the queue
    queue.server->QueueRequest(call, "bench", {}, {});
    for (auto _ : state) {
        queue.server->QueueRequest(call, "bench", {}, {});
        if (queue.server->GetRequestQueue().Size() != 1) state.SkipWithError("the call was not merged");
    }
}
// Bounded: every merged caller stays with the queued call.
BENCHMARK(BM_MergeIntoQueuedCall)->Iterations(200000);

void BM_DecodeLevelsAnswer(benchmark::State& state) {
    Engine::Json::Object answer;
    Engine::Json::Object status;
    status.Set("code", 200);
    status.Set("message", "OK");
    answer.Set("status", status);
    answer.Set("resources", LevelResources());
    answer.Set("time", std::int64_t{1700000000000});
    Engine::Json::Object envelope;
    envelope.Set("response", Engine::Json::Write(answer));
    const std::string body = Engine::Json::Write(envelope);
    for (auto _ : state) {
        const auto outer = Engine::Json::Read(body, {Engine::Json::FloatMarker::DotOrLowerE});
        const auto inner = Engine::Json::Read(*outer->AsObject()->Find("response")->AsString(),
                                              {Engine::Json::FloatMarker::DotOrLowerE});
        benchmark::DoNotOptimize(inner);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_DecodeLevelsAnswer);

}  // namespace

BENCHMARK_MAIN();
