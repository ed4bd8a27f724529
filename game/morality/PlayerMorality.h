#pragma once
// The runner's morality and job progression: the morality arithmetic (every change
// clamped to [-1, 1]), the per-stage list of morality values, the choice of the next
// job at the stage end by the current job's branch order, and the saved job state
// ("CURRENT_JOB", "JOB_HISTORY", "JOBS_ENCOUNTERED", "TEMP_JOB_HISTORY",
// "MORALITY_CHANGES", through the facade). A plain object the runner owns; a new
// runner (every stage) starts at morality 0.
//
// How the runner uses it:
//   PlayerMorality m_jobs;                           // member of PlayerController
//   Awake:   PlayerMorality::AlignJobsWithStage(GameProgressManager::CurrentStage());
//            const JobNode* job = m_jobs.SetupCurrentJob();   // show job->characterModel
//            m_jobs.InitJobsHistoryList();
//   Start:   PlayerMorality::ResetSavedMorality();
//   gate:    m_jobs.ApplyGate(gateGroupObject, gate.weight(), gate.isHellGate());
//   item:    m_jobs.ApplyCollectible(collectible.Weight());
//   finish:  m_jobs.TrySetNextJobNode();             // before StageComplete advances
//                                                    // the counters and saves both
//   swap:    m_jobs.NextJobNode()                     // its characterModel, or none
//   life end (after the pensioner stage): m_jobs.ResetJob();
// Each applied change appends the new morality to "MORALITY_CHANGES" (not saved until
// the next save) and raises MoralityChangedEvent(requested change, clamped morality).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/jobs/JobNode.h"

namespace Engine {
class Object;
}

namespace ZBGameplay {

class PlayerMorality {
public:
    static constexpr float MIN_MORALITY = -1.0f;
    static constexpr float MAX_MORALITY = 1.0f;
    // Weights are authored on a scale whose full range is 3 units.
    static constexpr float DOC_MORALITY_RANGE = 3.0f;
    static constexpr float INVERSE_MORALITY_RANGE = 1.0f / DOC_MORALITY_RANGE;

    static float ClampMoralValue(float value);
    // The change a passed gate asks for: multiplier x (-weight for the hell gate,
    // +weight for the good gate) / 3.
    static float GateMoralityChange(float weight, bool isHellGate, float gateMoralityMultiplier);
    // The change a collected item asks for: weight / 3.
    static float CollectibleMoralityChange(float weight);
    // The link index the morality takes with a branch order (GameManager's
    // GetPossibleJobPathsList): the first i in 1..k with (m x 0.5 + 0.5) <= i / k picks
    // order[i - 1], so a morality on a boundary takes the less moral link. Null for an
    // empty order.
    static std::optional<std::int32_t> ChooseConnection(float morality, const std::vector<std::int32_t>& order);

    float morality() const { return m_morality; }
    // Clamped to [MIN_MORALITY, MAX_MORALITY]; records and announces nothing.
    void SetMorality(float value);

    // Moves the morality by `increment` (clamped), then UpdateMorality(increment).
    // Answers the new morality.
    float ApplyChange(float increment);
    // A passed gate, counted once per gate group (the object of the group; a second
    // gate or collider of the same group changes nothing and answers false). The
    // multiplier is ConfigParams' gateMoralityMultiplier.
    bool ApplyGate(const Engine::Object& gateGroup, float weight, bool isHellGate);
    // A collected item of that weight.
    void ApplyCollectible(float weight);
    // Records the current morality in "MORALITY_CHANGES" and raises MoralityChangedEvent.
    void UpdateMorality(float increment);
    // Clears "MORALITY_CHANGES" (a new runner starts its stage).
    static void ResetSavedMorality();

    // Makes sure "JOB_HISTORY" holds the initial job.
    static void InitJobsHistoryList();
    // At creation, before the saved job is read: a "JOB_HISTORY" longer than `stage`
    // (counted from 0 in the life) + 1 runs ahead of the stage counter and is brought
    // back to it. After the last stage that is a life whose reset never reached the
    // disk (the game was closed or killed while the life's end played): the reset
    // happens now. Otherwise the jobs beyond the stage are dropped (older versions
    // saved the next job before the counter) and "CURRENT_JOB" is the stage's job.
    static void AlignJobsWithStage(int stage);
    // Looks the saved "CURRENT_JOB" up in the job tree and makes it the current job; an
    // id the tree does not know falls back to the initial job (logged). Null without a
    // tree or when neither is in it.
    const JobNode* SetupCurrentJob();
    const JobNode* CurrentJobNode() const { return m_currentJobNode ? &*m_currentJobNode : nullptr; }
    const std::string& CurrentJobId() const { return m_currentJobId; }
    // The job chosen at the end of the stage; null until then and after the last stage.
    const JobNode* NextJobNode() const { return m_nextJobNode ? &*m_nextJobNode : nullptr; }

    // At the finish: chooses the current job's link by the morality and records it as
    // the new job (in the save data; the stage end saves it with the counters). False when there is no next job (the
    // last layer, or a job whose links give no branch order; logged).
    bool TrySetNextJobNode();
    // "CURRENT_JOB" = the job; appended to "JOB_HISTORY" (a repeat is logged and not
    // stored) and, when new, to "JOBS_ENCOUNTERED" as the session's newly unlocked job;
    // the job analytics event. No save: GameManager::StageComplete commits it together
    // with the advanced stage counter.
    void SaveNewJob(const std::string& newJobName);
    // After the last stage: back to the initial job; the life just lived moves to
    // "TEMP_JOB_HISTORY" and "JOB_HISTORY" holds the initial job only; then a save.
    // Nothing when the current job is not in the tree's last layer.
    void ResetJob();

    // The configured initial job ("Jobs.Baby" without a ConfigParams asset).
    static std::string InitialJob();

private:
    // "TEMP_JOB_HISTORY" = the history, then the initial job alone is current.
    static void StartNextLife();

    float m_morality = 0.0f;
    std::optional<JobNode> m_currentJobNode;
    std::string m_currentJobId;
    std::optional<JobNode> m_nextJobNode;
    std::vector<std::int64_t> m_countedGateGroups;  // instance ids
};

}  // namespace ZBGameplay
