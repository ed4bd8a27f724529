// The frame in which a stage ends, in the shipped game played headless on a data
// folder on disk: the stage end saves the job, the history, the morality record and
// the counters in one flush. Each iteration plays to the next stage end and times
// that frame alone (manual time); the frames in between are counted, not timed.
//
// Goal: the stage-end frame stays under 0.2 ms, i.e. neither compressing the save nor
// writing it happens on the frame thread. Counters: stage_end_cpu_us, the frame
// thread's processor time in that frame (without what it waited for), and
// normal_frame_us, the median of the other frames of the same run, for scale.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/client/AutoplayBot.h"
#include "app/client/GameHost.h"
#include "app/client/PlayReport.h"
#include "engine/events/Subscription.h"
#include "engine/log/Log.h"
#include "engine/world/World.h"
#include "game/events/GameplayEvents.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// A stage the bot cannot finish in this many frames has gone wrong.
constexpr int kMaxFramesPerStage = 60 * 60 * 3;

// The frame thread's own processor time: what it computed, without what it waited for.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class StageEnds {
public:
    StageEnds() {
        m_onStageComplete = ZBGameplay::GameplayEvents::StageComplete.Add(this, &StageEnds::OnStageComplete);
    }
    int Count() const { return m_count; }

private:
    void OnStageComplete() { ++m_count; }
    int m_count = 0;
    Engine::Subscription m_onStageComplete;
};

void BM_StageEndFrame(benchmark::State& state) {
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    LifepathApp::Options options;
    options.headless = true;
    options.contentDir = LIFEPATH_CONTENT_DIR;
    options.seed = 7;
    options.dataDir =
        std::filesystem::temp_directory_path() / ("lifepath-bench-stage-end-" + std::to_string(::getpid()));
    std::filesystem::remove_all(*options.dataDir);
    std::string error;
    std::unique_ptr<LifepathApp::GameHost> host = LifepathApp::GameHost::Start(options, error);
    if (!host) {
        state.SkipWithError(error.c_str());
        return;
    }
    Engine::World& world = host->World();
    std::FILE* discard = std::fopen("/dev/null", "w");
    {
        LifepathApp::PlayReport report(discard, &host->Preferences());
        LifepathApp::AutoplayBot bot(LifepathApp::MakeAutoplayStrategy("good", options.seed));
        const StageEnds stageEnds;
        std::vector<double> normalFrames;
        double stageEndCpu = 0.0;
        for (auto _ : state) {
            const int before = stageEnds.Count();
            double stageEndSeconds = -1.0;
            for (int frame = 0; frame < kMaxFramesPerStage && stageEndSeconds < 0.0; ++frame) {
                bot.BeforeFrame(world);
                const double cpuStart = ThreadCpuSeconds();
                const auto start = std::chrono::steady_clock::now();
                world.Tick(kFrameSeconds);
                report.PrintSaved();
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                if (stageEnds.Count() != before) {
                    stageEndSeconds = seconds;
                    stageEndCpu += ThreadCpuSeconds() - cpuStart;
                } else if (normalFrames.size() < 100000) {
                    normalFrames.push_back(seconds);
                }
            }
            if (stageEndSeconds < 0.0) {
                state.SkipWithError("no stage ended");
                break;
            }
            state.SetIterationTime(stageEndSeconds);
        }
        state.counters["stage_end_cpu_us"] = stageEndCpu * 1e6 / static_cast<double>(state.iterations());
        if (!normalFrames.empty()) {
            const auto middle = normalFrames.begin() + static_cast<std::ptrdiff_t>(normalFrames.size() / 2);
            std::nth_element(normalFrames.begin(), middle, normalFrames.end());
            state.counters["normal_frame_us"] = *middle * 1e6;
        }
        world.Quit();
    }
    std::fclose(discard);
    host.reset();
    std::filesystem::remove_all(*options.dataDir);
}
// Five stage ends per repetition: one life.
BENCHMARK(BM_StageEndFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
