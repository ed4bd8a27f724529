/*
 * Keeps whether the question was answered apart from whether it was accepted, so a refusal can be
 * told from no answer yet.
 */
#pragma once
// Save bucket of the advertising-identifier manager's answers.

#include <string_view>

#include "core/save/BucketBase.h"

namespace ZBCore {

class BucketCore : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_CORE";
    static constexpr std::string_view IDFA_HARD_ANSWERED = "IDFA_HARD_ANSWERED";
    static constexpr std::string_view IDFA_HARD_ACCEPTED = "IDFA_HARD_ACCEPTED";

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace ZBCore
