#pragma once
// Save bucket of the debug logger's settings.

#include <string_view>

#include "core/save/BucketBase.h"

namespace ZBCore {

class BucketDebug : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_DEBUG";
    static constexpr std::string_view DEBUGGER_SETTINGS = "debugger_settings";  // text

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace ZBCore
