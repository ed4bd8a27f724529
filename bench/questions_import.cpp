// Importing the question spreadsheet into the catalogue: the CSV parsed into rows and
// the rows set up (icons looked up among the resources, stages derived), on the shipped
// content. The shipped rows are repeated to a sheet of 1,000, so the cost reads per row
// (the "us_per_row" counter).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/world/World.h"
#include "engine/world/WorldSettings.h"
#include "game/questions/Questions.h"
#include "game/questions/QuestionsCsvImporter.h"

namespace {

constexpr int kRows = 1000;

std::filesystem::path ContentRoot() {
    return LIFEPATH_CONTENT_DIR;
}

// The shipped sheet's header and its rows repeated to `rows` rows.
std::string Sheet(int rows) {
    std::ifstream in(ContentRoot() / "questions" / "questions.csv", std::ios::binary);
    std::string header;
    std::getline(in, header);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    std::ostringstream sheet;
    sheet << header << '\n';
    for (int i = 0; i < rows && !lines.empty(); ++i) sheet << lines[static_cast<std::size_t>(i) % lines.size()] << '\n';
    return sheet.str();
}

void BM_QuestionsImport(benchmark::State& state) {
    Engine::WorldSettings settings;
    settings.contentRoot = ContentRoot();
    Engine::World world(settings);
    const std::string sheet = Sheet(kRows);
    std::size_t usable = 0;
    for (auto _ : state) {
        ZBGameplay::QuestionsCsvResult imported = ZBGameplay::QuestionsCsvImporter::Import(sheet);
        ZBGameplay::Questions catalogue;
        catalogue.SetCollection(std::move(imported.rows));
        usable = catalogue.questionData.size();
        benchmark::DoNotOptimize(usable);
    }
    if (usable != static_cast<std::size_t>(kRows)) state.SkipWithError("not every row was usable");
    state.counters["us_per_row"] = benchmark::Counter(
        static_cast<double>(kRows) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_QuestionsImport)->Unit(benchmark::kMillisecond);

// The peer: the same import with each icon looked up on its own (Questions::GetSprite,
// a folder scan per name), as the catalogue was set up before it listed the folder once.
// Run both with --benchmark_enable_random_interleaving=true; the goal is a ratio of at
// least 10.
void BM_QuestionsImportIconByIcon(benchmark::State& state) {
    Engine::WorldSettings settings;
    settings.contentRoot = ContentRoot();
    Engine::World world(settings);
    const std::string sheet = Sheet(kRows);
    std::size_t usable = 0;
    for (auto _ : state) {
        ZBGameplay::QuestionsCsvResult imported = ZBGameplay::QuestionsCsvImporter::Import(sheet);
        std::vector<ZBGameplay::QuestionData> rows;
        for (ZBGameplay::QuestionData& row : imported.rows) {
            row.goodIconSprite = ZBGameplay::Questions::GetSprite(row.goodIconName);
            row.badIconSprite = ZBGameplay::Questions::GetSprite(row.badIconName);
            row.Setup();
            rows.push_back(std::move(row));
        }
        usable = rows.size();
        benchmark::DoNotOptimize(usable);
    }
    if (usable != static_cast<std::size_t>(kRows)) state.SkipWithError("not every row was usable");
    state.counters["us_per_row"] = benchmark::Counter(
        static_cast<double>(kRows) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_QuestionsImportIconByIcon)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
