/*
 * Chains three lookups, configuration, saved value and job tree, each with a fallback, so a
 * missing asset or tree does not stop a name from being returned.
 */
#include "game/flow/CurrentJob.h"

#include "core/registry/Zemble.h"
#include "game/config/ConfigParams.h"
#include "game/jobs/JobTreeData.h"
#include "game/progress/BucketGameplay.h"

namespace ZBGameplay {

std::string CurrentJobName() {
    const ConfigParams* config = ConfigParams::Instance();
    // Without the asset, a temporary ConfigParams supplies its built-in default, "Jobs.Baby".
    const std::string initialJob = config ? config->initialJob() : ConfigParams{}.initialJob();
    const std::string savedJob = ZBCore::Zemble::GetString(std::string(BucketGameplay::CURRENT_JOB), initialJob);
    const JobTreeData* tree = JobTreeData::Instance();
    const JobNode* node = tree ? tree->FindNodeById(savedJob) : nullptr;
    return node ? node->name : savedJob;
}

}  // namespace ZBGameplay
