#pragma once
// The project's save-data hook as an editor object: the game derives from it to add
// its own buckets.

#include <memory>
#include <vector>

#include "core/save/SaveDataManager.h"
#include "engine/scene/Component.h"

namespace ZBCore {

class SaveDataInterface : public Engine::Component, public SaveDataManager::IDelegate {
public:
    // The core's buckets only, unless a project says otherwise.
    void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& /*bucketsToAdd*/) override {}
};

}  // namespace ZBCore
