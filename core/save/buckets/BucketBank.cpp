/*
 * Adds the currency amount and registration gift keys to the caller's dictionary.
 */
#include "core/save/buckets/BucketBank.h"

namespace ZBCore {

void BucketBank::AddKeys(KeyBucketDict& keyBucketDict) {
    AddKey(keyBucketDict, BANK_CURRENCY_AMMOUNT);
    AddKey(keyBucketDict, BANK_CURRENCY_GIFT_REGISTRATION);
}

}  // namespace ZBCore
