/*
 * Adds the rating prompt's key to the caller's dictionary.
 */
#include "core/save/buckets/BucketRating.h"

namespace ZBCore {

void BucketRating::AddKeys(KeyBucketDict& keyBucketDict) {
    AddKey(keyBucketDict, RATING_SHOWN);
}

}  // namespace ZBCore
