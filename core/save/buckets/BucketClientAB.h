#pragma once
// Save bucket of client A/B test groups, with the test id as sub-key.

#include <string_view>

#include "core/save/BucketBase.h"

namespace ZBCore {

class BucketClientAB : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_CLIENT_AB";
    static constexpr std::string_view AB_TEST_GROUP = "AB_TEST_GROUP";  // text

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace ZBCore
