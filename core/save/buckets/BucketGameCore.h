#pragma once
// Save bucket of the core's own level counter.

#include <string_view>

#include "core/save/BucketBase.h"

namespace ZBCore {

class BucketGameCore : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_GAME_CORE";
    static constexpr std::string_view PROGRESS_MANAGER_LEVEL_INDEX = "progress_manager_level_index";  // int
    static constexpr std::string_view PROGRESS_MANAGER_STAGE_INDEX = "progress_manager_stage_index";  // int

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace ZBCore
