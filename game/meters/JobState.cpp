/*
 * Gives the meters one place to ask about jobs, drawing on three sources: the job tree, the saved
 * lists and the live runner. Saved lists are fetched anew on each call and returned by value, so
 * callers hold a snapshot. Node pointers from FindJob point into the shared tree and are not owned
 * by the caller.
 */
#include "game/meters/JobState.h"

#include <algorithm>

#include "core/registry/Zemble.h"
#include "game/flow/CurrentJob.h"
#include "game/flow/PlayerManager.h"
#include "game/jobs/JobTreeData.h"
#include "game/progress/BucketGameplay.h"
#include "game/runner/PlayerController.h"

namespace ZBGameplay::JobState {
namespace {
const PlayerController* Runner() {
    // Exist is asked first, so Instance is called only when there is a manager.
    return PlayerManager::Exist() ? PlayerManager::Instance()->PlayerController() : nullptr;
}

std::vector<std::string> SavedNames(std::string_view key) {
    return ZBCore::Zemble::GetList<std::string>(std::string(key));
}
}  // namespace

const JobNode* FindJob(std::string_view id) {
    const JobTreeData* tree = JobTreeData::Instance();
    return tree ? tree->FindNodeById(id) : nullptr;
}

int NumPaths(const JobNode* node) {
    // Empty entries do not count: links "Jobs.Doctor", "" and "Jobs.Hacker" make two paths.
    return node ? node->BranchCount() : 0;
}

const JobNode* RunnerCurrentJob() {
    // A live runner decides alone: if its node is null, null is returned and the saved job is not
    // consulted.
    if (const PlayerController* runner = Runner()) return runner->CurrentJobNode();
    // Without a runner the saved job is the one the next runner plays.
    return FindJob(SavedCurrentJob());
}

const JobNode* RunnerNextJob() {
    const PlayerController* runner = Runner();
    // Unlike the current job there is no saved fallback, so callers must handle null.
    return runner ? runner->NextJobNode() : nullptr;
}

float RunnerMorality() {
    return PlayerManager::Exist() ? PlayerManager::Instance()->PlayerMorality() : 0.0f;
}

std::string SavedCurrentJob() {
    return CurrentJobName();
}

std::vector<std::string> JobHistory() {
    return SavedNames(BucketGameplay::JOB_HISTORY);
}

std::vector<std::string> TempJobHistory() {
    return SavedNames(BucketGameplay::TEMP_JOB_HISTORY);
}

std::vector<std::string> JobsEncountered() {
    return SavedNames(BucketGameplay::JOBS_ENCOUNTERED);
}

std::vector<float> MoralityChanges() {
    return ZBCore::Zemble::GetList<float>(std::string(BucketGameplay::MORALITY_CHANGES));
}

bool WasEncountered(const std::string& jobName) {
    const std::vector<std::string> encountered = JobsEncountered();
    return std::find(encountered.begin(), encountered.end(), jobName) != encountered.end();
}

}  // namespace ZBGameplay::JobState
