#pragma once
// Save bucket of consent records; both keys are always used with a sub-key.

#include <string_view>

#include "core/save/BucketBase.h"

namespace ZBCore {

class BucketGDPR : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "GDPR";
    static constexpr std::string_view AGREED = "agreed_";            // bool
    static constexpr std::string_view TIME_AGREED = "time_agreed_";  // long

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace ZBCore
