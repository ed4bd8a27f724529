#pragma once
// Prints one line on stdout for every stage that ends, so headless runs can be read
// and checked: "stage <level>.<stage> <STAGETYPE> finished" (level and stage counted
// from 1, as the start screen shows them). It listens to the gameplay events for as
// long as it lives.

#include <cstdio>
#include <string>

namespace LifepathApp {

class StageReport {
public:
    explicit StageReport(std::FILE* out = stdout);
    ~StageReport();
    StageReport(const StageReport&) = delete;
    StageReport& operator=(const StageReport&) = delete;

    int StagesFinished() const { return m_stagesFinished; }

private:
    void OnGameStarted();
    void OnStageComplete();

    std::FILE* m_out;
    std::string m_pending;  // the line of the stage being run, without its ending
    int m_stagesFinished = 0;
};

}  // namespace LifepathApp
