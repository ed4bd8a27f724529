#pragma once
// Prints one line on stdout for every stage and every life that ends, so headless runs
// can be read and checked:
//   stage <level>.<stage> <STAGETYPE> morality=<m> job=<job id>
//       once the stage's end is on disk (the store's flush handed over at the stage
//       end has finished; lines wait in order until then): its morality (two
//       decimals) and the job saved for the player at its end (the next stage's job;
//       the pensioner's after the last stage)
//   life <level> <heaven|hell> jobs=<job id>,...
//       when the heaven or hell sequence after the last stage has played: the jobs of
//       the life just lived, in order
// Levels and stages count from 1, as the start screen shows them. It listens to the
// gameplay events for as long as it lives; PrintSaved prints the lines whose saves
// have finished (call it every frame, and after the quit's save).

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>

#include "engine/events/Subscription.h"

namespace Engine {
class PreferenceStore;
}

namespace LifepathApp {

class PlayReport {
public:
    // Without a store, lines are printed as they come.
    explicit PlayReport(std::FILE* out = stdout, const Engine::PreferenceStore* saves = nullptr);
    ~PlayReport() = default;
    PlayReport(const PlayReport&) = delete;
    PlayReport& operator=(const PlayReport&) = delete;

    int StagesFinished() const { return m_stagesFinished; }
    int LivesFinished() const { return m_livesFinished; }
    // Prints, in order, the lines whose flush has finished.
    void PrintSaved();

private:
    void OnGameStarted();
    void OnStageComplete();
    void OnLifeCycleSequenceFinished();
    void Queue(std::string line);

    struct Line {
        std::string text;
        std::uint64_t flush = 0;  // printed once the store has finished this flush
    };

    std::FILE* m_out;
    const Engine::PreferenceStore* m_saves;
    std::deque<Line> m_lines;
    std::string m_pending;  // "stage <level>.<stage> <STAGETYPE>" of the stage being run
    int m_level = 0;        // of the stage being run, from 1
    int m_stagesFinished = 0;
    int m_livesFinished = 0;
    // Last, so they go first.
    Engine::Subscription m_onGameStarted;
    Engine::Subscription m_onStageComplete;
    Engine::Subscription m_onLifeCycleSequenceFinished;
};

}  // namespace LifepathApp
