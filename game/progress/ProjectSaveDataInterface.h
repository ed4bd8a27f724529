#pragma once
// The game's save-data hook: adds the gameplay submodule bucket and the gameplay
// bucket to the core's buckets.
//
// Content: {"type": "ProjectSaveDataInterface"}

#include <memory>
#include <vector>

#include "core/interfaces/SaveDataInterface.h"

namespace ZBGameplay {

class ProjectSaveDataInterface : public ZBCore::SaveDataInterface {
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<ZBCore::BucketBase>>& bucketsToAdd) override;
};

}  // namespace ZBGameplay
