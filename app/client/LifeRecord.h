#pragma once
// What the balance lab keeps of one simulated life, and the recorder that fills it in
// from the gameplay events while the life is played:
//   per stage  the morality it ended on, the job saved at its end (the next stage's
//              job; the pensioner's own after the last) and the questions shown
//   the life   its five jobs (the initial job first) and whether it ended in hell
// A record travels between processes as one line of text (ToLine / FromLine).

#include <array>
#include <optional>
#include <string>

#include "engine/events/Subscription.h"

namespace LifepathApp {

inline constexpr int STAGES_PER_LIFE = 5;

struct LifeRecord {
    int index = 0;  // the life's number in the run, from 0
    bool finished = false;
    bool hell = false;
    std::array<std::string, STAGES_PER_LIFE> jobs;  // the job played in each stage
    std::array<float, STAGES_PER_LIFE> morality{};  // at each stage's end
    std::array<int, STAGES_PER_LIFE> questions{};   // shown during each stage

    // "life <index> <finished 0|1> <hell 0|1> <job>x5 <morality>x5 <questions>x5"
    std::string ToLine() const;
    // Null for a line that is not a record (then `error` says why).
    static std::optional<LifeRecord> FromLine(const std::string& line, std::string& error);
};

// Listens to the gameplay events from creation on and records the life being played
// from its first stage. Done() once the heaven or hell sequence has played.
class LifeRecorder {
public:
    explicit LifeRecorder(int index);
    ~LifeRecorder() = default;
    // Its subscriptions hold `this`.
    LifeRecorder(const LifeRecorder&) = delete;
    LifeRecorder& operator=(const LifeRecorder&) = delete;
    LifeRecorder(LifeRecorder&&) = delete;
    LifeRecorder& operator=(LifeRecorder&&) = delete;

    bool Done() const { return m_record.finished; }
    const LifeRecord& Record() const { return m_record; }

private:
    void OnGameStarted();
    void OnNewQuestion(const std::string& question);
    void OnStageComplete();
    void OnLifeCycleSequenceFinished();

    LifeRecord m_record;
    int m_stage = -1;  // of the life, while a stage runs
    Engine::Subscription m_onGameStarted;
    Engine::Subscription m_onNewQuestion;
    Engine::Subscription m_onStageComplete;
    Engine::Subscription m_onLifeCycleSequenceFinished;
};

}  // namespace LifepathApp
