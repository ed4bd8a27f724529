#pragma once
// Save bucket of the device's identity: the vendor id.

#include <string_view>

#include "core/save/BucketBase.h"

namespace ZBCore {

class BucketDevice : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_DEVICE";
    static constexpr std::string_view VENDOR_ID = "vendor_id";  // text

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace ZBCore
