#pragma once
// The runner's current job as the session reports it: the job tree's node for the
// saved current job ("CURRENT_JOB", default the configured initial job).

#include <string>

namespace ZBGameplay {

// The name of the current job's node; the saved id itself when the tree has no such
// node (or there is no tree).
std::string CurrentJobName();

}  // namespace ZBGameplay
