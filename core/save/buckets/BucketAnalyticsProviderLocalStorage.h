#pragma once
// Save bucket of analytics records kept for later sending.

#include <string_view>

#include "core/save/BucketBase.h"

namespace ZBCore {

class BucketAnalyticsProviderLocalStorage : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE";
    static constexpr std::string_view ITEM_COUNT = "item_count";
    static constexpr std::string_view ITEM_JSON = "item_json";

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace ZBCore
