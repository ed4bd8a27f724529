/*
 * Appends two newly made buckets to the caller's list, submodule first, passing on their ownership
 * and leaving earlier entries in place.
 */
#include "game/progress/ProjectSaveDataInterface.h"

#include "game/progress/BucketGameplay.h"
#include "game/progress/BucketGameplaySubmodule.h"

namespace ZBGameplay {

void ProjectSaveDataInterface::CreateProjectBuckets(std::vector<std::unique_ptr<ZBCore::BucketBase>>& bucketsToAdd) {
    bucketsToAdd.push_back(std::make_unique<BucketGameplaySubmodule>());
    bucketsToAdd.push_back(std::make_unique<BucketGameplay>());
}

}  // namespace ZBGameplay
