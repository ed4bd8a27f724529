// Decoding and applying a full game settings document (every record present, the
// reference backend's example file): the JSON read with the backend's number rules,
// the strict check that refuses a half-readable answer, and the parse into the
// document with all its nested records. The JSON read alone runs beside it as the
// peer, so the share of the binding shows.
// Goal: the whole of it (DecodeAndApply) well under 1 ms, so a settings answer never
// costs a frame.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/json/JsonText.h"
#include "settings/SettingsRegistration.h"
#include "settings/document/GameSettings.h"

namespace {

std::string ExampleSettings() {
    std::ifstream in(LIFEPATH_SETTINGS_EXAMPLE, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string& Text() {
    static const std::string text = ExampleSettings();
    return text;
}

const Engine::Json::ReadOptions kBackendNumbers{Engine::Json::FloatMarker::DotOrLowerE};

void BM_DecodeOnly(benchmark::State& state) {
    if (Text().empty()) state.SkipWithError("the example settings file is missing");
    for (auto _ : state) {
        std::optional<Engine::Json::Value> value = Engine::Json::Read(Text(), kBackendNumbers);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(Text().size()));
}

void BM_DecodeAndApply(benchmark::State& state) {
    ZBGameSettings::RegisterGameSettingsTypes();
    if (Text().empty()) state.SkipWithError("the example settings file is missing");
    for (auto _ : state) {
        if (Text().empty()) break;
        std::optional<Engine::Json::Value> value = Engine::Json::Read(Text(), kBackendNumbers);
        auto settings = std::make_shared<ZBGameSettings::GameSettings::GameSettings>();
        const Engine::Json::Object& object = *value->AsObject();
        if (settings->FindRejectedKey(object)) state.SkipWithError("the example settings were refused");
        settings->ParseResponse(object, true);
        benchmark::DoNotOptimize(settings->gameplaySettings);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(Text().size()));
}

BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeAndApply)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
