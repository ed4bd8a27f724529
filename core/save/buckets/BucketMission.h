#pragma once
// Save bucket of mission progress (not registered at start-up).

#include <string_view>

#include "core/save/BucketBase.h"

namespace ZBCore {

class BucketMission : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_MISSION";
    static constexpr std::string_view CURRENT_QUEST_INDEX = "current_quest_index";

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace ZBCore
