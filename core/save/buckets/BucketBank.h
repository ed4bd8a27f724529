#pragma once
// Save bucket of the core's currency bank (not registered at start-up).

#include <string_view>

#include "core/save/BucketBase.h"

namespace ZBCore {

class BucketBank : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_BANK";
    static constexpr std::string_view BANK_CURRENCY_AMMOUNT = "bank_currency_ammount";
    static constexpr std::string_view BANK_CURRENCY_GIFT_REGISTRATION = "bank_currency_gift_registration";

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace ZBCore
