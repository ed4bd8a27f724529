/*
 * Turns gates and collected items into morality changes, and the final morality into the next job.
 * Live state sits in the object, while job progress is read from and written to the save data
 * through Zemble under the BucketGameplay keys. Most writes here only change that data and leave
 * the flush to a later save; ResetJob is the one method that saves by itself. AlignJobsWithStage
 * must come before SetupCurrentJob, which reads the job it may correct, and TrySetNextJobNode
 * needs the id that SetupCurrentJob stored.
 */
#include "game/morality/PlayerMorality.h"

#include <algorithm>

#include "core/registry/Zemble.h"
#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "game/config/ConfigParams.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/GameManager.h"
#include "game/jobs/JobTreeData.h"
#include "game/morality/JobAnalytics.h"
#include "game/progress/BucketGameplay.h"

namespace ZBGameplay {
namespace {

constexpr std::string_view kTag = "PlayerMorality";

std::string Key(std::string_view key) {
    return std::string(key);
}

std::vector<std::string> GetStrings(std::string_view key) {
    return ZBCore::Zemble::GetList<std::string>(Key(key));
}
void SetStrings(std::string_view key, const std::vector<std::string>& list) {
    ZBCore::Zemble::SetList<std::string>(Key(key), list);
}
bool ContainsId(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Logs when the tree is missing, so callers can simply return.
const JobTreeData* Tree() {
    const JobTreeData* tree = JobTreeData::Instance();
    if (!tree) Engine::Log::Error(kTag, "no job tree (resource JobTreeData or Configs/JobTreeData)");
    return tree;
}

}  // namespace

// ---- arithmetic

float PlayerMorality::ClampMoralValue(float value) {
    return std::clamp(value, MIN_MORALITY, MAX_MORALITY);
}

// With multiplier 1 and weight 1.5, a hell gate asks for -0.5 and a good gate for +0.5. The result
// is not clamped; ApplyChange does that.
float PlayerMorality::GateMoralityChange(float weight, bool isHellGate, float gateMoralityMultiplier) {
    return gateMoralityMultiplier * (isHellGate ? -weight : weight) * INVERSE_MORALITY_RANGE;
}

float PlayerMorality::CollectibleMoralityChange(float weight) {
    return weight * INVERSE_MORALITY_RANGE;
}

std::optional<std::int32_t> PlayerMorality::ChooseConnection(float morality, const std::vector<std::int32_t>& order) {
    if (order.empty()) return std::nullopt;
    // Maps [-1, 1] onto [0, 1], which is then cut into k equal bands. With the order {2, 1, 0},
    // morality 0 becomes 0.5, misses the first band (1/3) and falls in the second (2/3), giving
    // link 1. With {2, 0} the same 0.5 meets the first bound exactly and gives link 2.
    const float normalised = morality * 0.5f + 0.5f;
    const int k = static_cast<int>(order.size());
    const float step = 1.0f / static_cast<float>(k);
    for (int i = 1; i <= k; ++i) {
        if (normalised <= step * static_cast<float>(i)) return order[static_cast<std::size_t>(i - 1)];
    }
    // Only a morality outside [-1, 1] (or NaN) gets here: the most moral link of the order.
    return order.back();
}

void PlayerMorality::SetMorality(float value) {
    m_morality = ClampMoralValue(value);
}

float PlayerMorality::ApplyChange(float increment) {
    // At 0.9 an increment of 0.3 stops at 1.0, yet listeners still receive 0.3 as the requested
    // change.
    m_morality = ClampMoralValue(m_morality + increment);
    UpdateMorality(increment);
    return m_morality;
}

bool PlayerMorality::ApplyGate(const Engine::Object& gateGroup, float weight, bool isHellGate) {
    const std::int64_t id = gateGroup.InstanceId();
    // The list belongs to this object and is never emptied, so a group counts once per runner, not
    // once per life.
    if (std::find(m_countedGateGroups.begin(), m_countedGateGroups.end(), id) != m_countedGateGroups.end()) {
        return false;
    }
    m_countedGateGroups.push_back(id);
    const ConfigParams* config = ConfigParams::Instance();
    // Without a config asset the multiplier comes from a default-constructed ConfigParams.
    const float multiplier = config ? config->gateMoralityMultiplier : ConfigParams{}.gateMoralityMultiplier;
    ApplyChange(GateMoralityChange(weight, isHellGate, multiplier));
    return true;
}

void PlayerMorality::ApplyCollectible(float weight) {
    ApplyChange(CollectibleMoralityChange(weight));
}

void PlayerMorality::UpdateMorality(float increment) {
    // The list holds the resulting morality values, not the increments. A change that clamping
    // cancels out is still recorded and announced.
    std::vector<float> changes = ZBCore::Zemble::GetList<float>(Key(BucketGameplay::MORALITY_CHANGES));
    changes.push_back(m_morality);
    // Written with the next save.
    ZBCore::Zemble::SetList<float>(Key(BucketGameplay::MORALITY_CHANGES), changes);
    GameplayEvents::SendMoralityChangedEvent(increment, m_morality);
}

void PlayerMorality::ResetSavedMorality() {
    ZBCore::Zemble::SetList<float>(Key(BucketGameplay::MORALITY_CHANGES), {});
}

// ---- the job state

std::string PlayerMorality::InitialJob() {
    const ConfigParams* config = ConfigParams::Instance();
    return config ? config->initialJob() : ConfigParams{}.initialJob();
}

void PlayerMorality::InitJobsHistoryList() {
    const std::string initialJob = InitialJob();
    std::vector<std::string> history = GetStrings(BucketGameplay::JOB_HISTORY);
    if (ContainsId(history, initialJob)) return;
    history.push_back(initialJob);
    SetStrings(BucketGameplay::JOB_HISTORY, history);
}

void PlayerMorality::AlignJobsWithStage(int stage) {
    if (stage < 0) return;
    std::vector<std::string> history = GetStrings(BucketGameplay::JOB_HISTORY);
    // The history holds one job per stage begun, so stage 2 allows three entries. A history of
    // that length or shorter is left alone.
    const std::size_t wanted = static_cast<std::size_t>(stage) + 1;
    if (history.size() <= wanted) return;

    const std::string savedJob = ZBCore::Zemble::GetString(Key(BucketGameplay::CURRENT_JOB), InitialJob());
    const JobTreeData* tree = JobTreeData::Instance();
    int layerIdx = -1;
    int nodeIdx = -1;
    // This has to be tested before the history is cut: StartNextLife moves the whole finished life
    // to TEMP_JOB_HISTORY, and cutting first would leave only its first job to move. Without a
    // tree the last layer can't be recognised, and the history is cut instead.
    if (stage == 0 && tree && tree->FindNodeById(savedJob, layerIdx, nodeIdx) &&
        layerIdx == tree->numNodeLayers() - 1) {
        Engine::Log::Info(
            kTag, "the life that ended as \"" + savedJob + "\" was saved before its reset; the next life starts now");
        StartNextLife();
        return;
    }
    // Keeps the oldest entries. For stage 1, a history of four jobs shrinks to two and the second
    // becomes the current job. At least one entry remains, so back() is valid.
    history.resize(wanted);
    Engine::Log::Warning(kTag, "the saved job history runs ahead of stage " + std::to_string(stage + 1) +
                                   " of the life; going back to its job \"" + history.back() + "\"");
    ZBCore::Zemble::SetString(Key(BucketGameplay::CURRENT_JOB), history.back());
    SetStrings(BucketGameplay::JOB_HISTORY, history);
}

const JobNode* PlayerMorality::SetupCurrentJob() {
    // Cleared first, so a failed lookup leaves no current job rather than an earlier one.
    m_currentJobNode.reset();
    m_currentJobId.clear();
    const JobTreeData* tree = Tree();
    if (!tree) return nullptr;
    const std::string initialJob = InitialJob();
    const std::string savedJob = ZBCore::Zemble::GetString(Key(BucketGameplay::CURRENT_JOB), initialJob);
    const JobNode* node = tree->FindNodeById(savedJob);
    if (!node && savedJob != initialJob) {
        // The tree changed under a saved life: start a new one rather than play a job
        // with no place in the tree.
        Engine::Log::Error(kTag, "the saved job \"" + savedJob +
                                     "\" is not in the job tree - starting a new life at \"" + initialJob + "\"");
        node = tree->FindNodeById(initialJob);
        ZBCore::Zemble::SetString(Key(BucketGameplay::CURRENT_JOB), initialJob);
        // The history restarts along with the job; otherwise it would still list jobs of the
        // abandoned life.
        SetStrings(BucketGameplay::JOB_HISTORY, {initialJob});
    }
    if (!node) {
        Engine::Log::Error(kTag,
                           "the initial job \"" + initialJob + "\" (ConfigParams.m_initialJob) is not in the job tree");
        return nullptr;
    }
    // Stores a copy of the node. The returned pointer refers to that member, so it must not be
    // kept past the next SetupCurrentJob or the life of this object.
    m_currentJobNode = *node;
    m_currentJobId = node->ID();
    return CurrentJobNode();
}

bool PlayerMorality::TrySetNextJobNode() {
    m_nextJobNode.reset();
    const JobTreeData* tree = Tree();
    if (!tree) return false;
    int layerIdx = -1;
    int nodeIdx = -1;
    // Searched again by id because the stored node copy doesn't tell which layer it is in.
    const JobNode* current = tree->FindNodeById(m_currentJobId, layerIdx, nodeIdx);
    if (!current) {
        Engine::Log::Error(kTag, "the current job \"" + m_currentJobId + "\" is not in the job tree - no next job");
        return false;
    }
    if (layerIdx == tree->numNodeLayers() - 1) return false;  // the life ends here

    GameManager* session = GameManager::Instance();
    if (!session) return false;  // the application is quitting
    const std::vector<std::int32_t> order = session->GetPossibleJobPathsList(current->BranchCount());
    const std::optional<std::int32_t> link = ChooseConnection(m_morality, order);
    if (!link) return false;  // GetPossibleJobPathsList logged the job
    const std::string newJob = current->Connection(*link);
    if (newJob.empty()) {
        Engine::Log::Error(kTag, "job \"" + m_currentJobId + "\" has no link at index " + std::to_string(*link) +
                                     " (two links belong at 0 and 2) - no next job");
        return false;
    }
    // Recorded before the lookup below, so a link to an unknown job still returns true with
    // NextJobNode() null. SetupCurrentJob then falls back to the initial job when it reads that
    // id.
    SaveNewJob(newJob);
    if (const JobNode* next = tree->FindNodeById(newJob)) {
        m_nextJobNode = *next;
    } else {
        Engine::Log::Error(kTag,
                           "job \"" + m_currentJobId + "\" links to \"" + newJob + "\", which is not in the job tree");
    }
    return true;
}

void PlayerMorality::SaveNewJob(const std::string& newJobName) {
    // Set even when the job is already in the history; only the history entry is skipped for a
    // repeat.
    ZBCore::Zemble::SetString(Key(BucketGameplay::CURRENT_JOB), newJobName);

    std::vector<std::string> history = GetStrings(BucketGameplay::JOB_HISTORY);
    if (ContainsId(history, newJobName)) {
        Engine::Log::Error(kTag, "Bad Setup - Duplicate jobs found in jobs history");
    } else {
        history.push_back(newJobName);
        SetStrings(BucketGameplay::JOB_HISTORY, history);
    }

    std::vector<std::string> encountered = GetStrings(BucketGameplay::JOBS_ENCOUNTERED);
    // StartNextLife leaves JOBS_ENCOUNTERED alone, so a job met in an earlier life is not
    // announced as unlocked again.
    if (!ContainsId(encountered, newJobName)) {
        if (GameManager* session = GameManager::Instance()) session->SetNewUnlockedJob(newJobName);
        encountered.push_back(newJobName);
        SetStrings(BucketGameplay::JOBS_ENCOUNTERED, encountered);
    }

    JobAnalytics::SendAndClose(newJobName);
    // Not saved here: the stage end commits the job with the stage counter in one
    // flush, so a kill never finds the next stage's job with this stage's counter.
}

void PlayerMorality::ResetJob() {
    const JobTreeData* tree = Tree();
    if (!tree) return;
    int layerIdx = -1;
    int nodeIdx = -1;
    // Tests the job this runner was set up with, not the saved one, which TrySetNextJobNode may
    // already have moved on.
    if (!tree->FindNodeById(m_currentJobId, layerIdx, nodeIdx) || layerIdx != tree->numNodeLayers() - 1) return;

    StartNextLife();
    ZBCore::Zemble::Save();
}

void PlayerMorality::StartNextLife() {
    const std::string initialJob = InitialJob();
    ZBCore::Zemble::SetString(Key(BucketGameplay::CURRENT_JOB), initialJob);
    // The old history must be copied out before the next line overwrites it. Saving is left to the
    // caller: ResetJob flushes at once, AlignJobsWithStage does not.
    SetStrings(BucketGameplay::TEMP_JOB_HISTORY, GetStrings(BucketGameplay::JOB_HISTORY));
    SetStrings(BucketGameplay::JOB_HISTORY, {initialJob});
}

}  // namespace ZBGameplay
