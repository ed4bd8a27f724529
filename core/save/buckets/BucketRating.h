#pragma once
// Save bucket of whether the rating prompt was shown.

#include <string_view>

#include "core/save/BucketBase.h"

namespace ZBCore {

class BucketRating : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_RATING";
    static constexpr std::string_view RATING_SHOWN = "RATING_SHOWN";  // bool

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace ZBCore
