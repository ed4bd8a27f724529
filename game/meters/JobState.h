#pragma once
// What the meters and screens read about the player's jobs, in one place: the job
// tree's nodes, the saved job lists and the live runner's jobs and morality.

#include <string>
#include <string_view>
#include <vector>

#include "game/jobs/JobNode.h"

namespace ZBGameplay::JobState {

// The node of that id in the job tree; null without a tree, for an empty or unknown id.
const JobNode* FindJob(std::string_view id);
// The node's links that are set; 0 for none.
int NumPaths(const JobNode* node);

// The job the runner plays (or has just played) this stage; without a runner, the
// saved current job.
const JobNode* RunnerCurrentJob();
// The job the runner moves on to, chosen at the stage end; null before and after the
// last stage of a life.
const JobNode* RunnerNextJob();
// The runner's morality; 0 without a runner.
float RunnerMorality();

// The saved "CURRENT_JOB" (default the configured initial job).
std::string SavedCurrentJob();
std::vector<std::string> JobHistory();
std::vector<std::string> TempJobHistory();
std::vector<std::string> JobsEncountered();
std::vector<float> MoralityChanges();
bool WasEncountered(const std::string& jobName);

}  // namespace ZBGameplay::JobState
