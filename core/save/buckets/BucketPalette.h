#pragma once
// Save bucket of the colour-blind palette switch (not registered at start-up).

#include <string_view>

#include "core/save/BucketBase.h"

namespace ZBCore {

class BucketPalette : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_PALETTE";
    static constexpr std::string_view COLOR_BLIND_ON = "COLOR_BLIND_ON";

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace ZBCore
