// Texts by dotted key in the shipped languages: one look-up (a hit, answered by
// reference, with no allocation: counted by this program's operator new) and loading
// every shipped language file from disk into a fresh manager.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "core/localisation/LocalisationManager.h"

namespace {

std::atomic<std::size_t> g_allocations{0};  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

const std::filesystem::path kResources = std::filesystem::path(LIFEPATH_CONTENT_DIR) / "resources";
constexpr std::array<const char*, 4> kLanguages = {"en", "de", "es", "fr"};

ZBLocalisation::LocalisationManager::TextSource FromDisk() {
    return [](std::string_view path) -> std::optional<std::string> {
        std::ifstream in(kResources / (std::string(path) + ".txt"), std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
}

void BM_LocalisedLookup(benchmark::State& state) {
    ZBLocalisation::LocalisationManager manager(FromDisk());
    for (const char* id : kLanguages) manager.ReadLanguageFile(id);
    manager.SetLanguage("de");
    // Keys of one, two and three levels, spread over the file.
    const std::vector<std::string> keys = {"Jobs.Doctor",
                                           "Questions.Q17.Good",
                                           "GDPROneTap.AreYouSureStage1Title",
                                           "LoadingScreen.Loading",
                                           "StartScreen.TapToPlay",
                                           "Questions.Q56.Question",
                                           "PopUpSettings.Vibration",
                                           "LifeCycleScreen.Heaven"};
    for (const std::string& key : keys) {
        if (!manager.ContainsKey(key)) state.SkipWithError(("no text for " + key).c_str());
    }
    std::size_t next = 0;
    const std::size_t before = g_allocations.load();
    for (auto _ : state) {
        const std::string& text = manager.GetString(keys[next]);
        benchmark::DoNotOptimize(&text);
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
    const std::size_t allocations = g_allocations.load() - before;
    state.counters["allocs_per_lookup"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("a look-up that hits allocated");
}
BENCHMARK(BM_LocalisedLookup);

void BM_LoadAllLanguages(benchmark::State& state) {
    for (auto _ : state) {
        ZBLocalisation::LocalisationManager manager(FromDisk());
        int loaded = 0;
        for (const char* id : kLanguages) loaded += manager.ReadLanguageFile(id) ? 1 : 0;
        if (loaded != static_cast<int>(kLanguages.size())) state.SkipWithError("a shipped language did not load");
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadAllLanguages)->Unit(benchmark::kMillisecond);

}  // namespace

// Counts every allocation of the program; the look-up loop must add none. Kept out of
// line, so the compiler never pairs an inlined malloc with a delete expression.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

BENCHMARK_MAIN();
