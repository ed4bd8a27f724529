#pragma once
// Prints one line on stdout for every stage and every life that ends, so headless runs
// can be read and checked:
//   stage <level>.<stage> <STAGETYPE> morality=<m> job=<job id>
//       when a stage completes, which is once its end is on disk: its morality (two
//       decimals) and the job saved for the player at its end (the next stage's job;
//       the pensioner's after the last stage)
//   life <level> <heaven|hell> jobs=<job id>,...
//       when the heaven or hell sequence after the last stage has played: the jobs of
//       the life just lived, in order
// Levels and stages count from 1, as the start screen shows them. It listens to the
// gameplay events for as long as it lives.

#include <cstdio>
#include <string>

#include "engine/events/Subscription.h"

namespace LifepathApp {

class PlayReport {
public:
    explicit PlayReport(std::FILE* out = stdout);
    PlayReport(const PlayReport&) = delete;
    PlayReport& operator=(const PlayReport&) = delete;
    ~PlayReport() = default;

    int StagesFinished() const { return m_stagesFinished; }
    int LivesFinished() const { return m_livesFinished; }

private:
    void OnGameStarted();
    void OnStageComplete();
    void OnLifeCycleSequenceFinished();
    void Print(const std::string& line);

    std::FILE* m_out;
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
