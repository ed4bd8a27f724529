// Reading a shipped stage scene's text into content values: ParseContent (the quick
// reader, as every content file is read) against nlohmann's parser on the same text.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/content/ContentText.h"
#include "engine/log/Log.h"

namespace {

const std::string& StageText() {
    // A function-local static: the file is read on the first call only, and both benchmarks then
    // parse the same string with no disk access in their loops. A failed read is logged once and
    // leaves an empty text for the rest of the run.
    static const std::string text = [] {
        std::optional<std::string> read = Engine::ReadTextFile(LIFEPATH_CONTENT_DIR "/scenes/StageBaby.json");
        if (!read) Engine::Log::Error("Bench", "cannot read the stage scene");
        return read.value_or(std::string());
    }();
    return text;
}

void BM_ParseContentStage(benchmark::State& state) {
    const std::string& text = StageText();
    for (auto _ : state) {
        std::optional<Engine::ContentValue> value = Engine::ParseContent(text, "scenes/StageBaby.json");
        if (!value) state.SkipWithError("the stage did not parse");
        benchmark::DoNotOptimize(value);
    }
    // Total bytes are passes times text length, so 1,000 passes over 200,000 bytes report
    // 200,000,000. Both benchmarks use the same formula, which makes their bytes per second
    // directly comparable.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseContentStage);

void BM_NlohmannParseStage(benchmark::State& state) {
    const std::string& text = StageText();
    for (auto _ : state) {
        Engine::ContentValue value = Engine::ContentValue::parse(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_NlohmannParseStage);

}  // namespace

BENCHMARK_MAIN();
