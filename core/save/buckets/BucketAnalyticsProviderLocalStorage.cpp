/*
 * Adds the keys of the stored records, their count and their JSON, to the caller's dictionary.
 */
#include "core/save/buckets/BucketAnalyticsProviderLocalStorage.h"

namespace ZBCore {

void BucketAnalyticsProviderLocalStorage::AddKeys(KeyBucketDict& keyBucketDict) {
    AddKey(keyBucketDict, ITEM_COUNT);
    AddKey(keyBucketDict, ITEM_JSON);
}

}  // namespace ZBCore
