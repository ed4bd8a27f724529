/*
 * Declares a bucket as two compile-time names, its own and its key's, which reach callers through
 * the two BucketBase overrides.
 */
#pragma once
// Save bucket of analytics flags.

#include <string_view>

#include "core/save/BucketBase.h"

namespace ZBCore {

class BucketAnalytics : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_ANALYTICS";
    static constexpr std::string_view SENT_PLAYER_INSTALL_EVENT = "sent_player_install_event";

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace ZBCore
