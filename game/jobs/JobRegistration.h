#pragma once

namespace ZBGameplay {

// Registers the job tree's records (JobNode, NodeLayer, JobTreeData) for content. Safe
// to call more than once.
void RegisterJobTypes();

}  // namespace ZBGameplay
