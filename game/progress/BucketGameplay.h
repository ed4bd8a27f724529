/*
 * Declares a bucket's name and the key strings that belong to it, which AddKeys passes to the
 * caller's dictionary one by one.
 */
#pragma once
// Save bucket of the runner's job progression.

#include <string_view>

#include "core/save/BucketBase.h"

namespace ZBGameplay {

class BucketGameplay : public ZBCore::BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_GAMEPLAY";

    // A constant declared here reaches the dictionary only if the list in AddKeys names it too.
    static constexpr std::string_view CURRENT_JOB = "CURRENT_JOB";
    static constexpr std::string_view JOB_HISTORY = "JOB_HISTORY";
    static constexpr std::string_view JOBS_ENCOUNTERED = "JOBS_ENCOUNTERED";
    static constexpr std::string_view TEMP_JOB_HISTORY = "TEMP_JOB_HISTORY";
    static constexpr std::string_view MORALITY_CHANGES = "MORALITY_CHANGES";

    void AddKeys(ZBCore::KeyBucketDict& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace ZBGameplay
