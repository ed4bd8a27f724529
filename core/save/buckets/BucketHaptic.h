#pragma once
// Save bucket of the haptics switch.

#include <string_view>

#include "core/save/BucketBase.h"

namespace ZBCore {

class BucketHaptic : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_HAPTIC_MANAGER";
    static constexpr std::string_view HAPTIC_ENABLED = "haptic_enabled";  // bool

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace ZBCore
