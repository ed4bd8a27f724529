/*
 * Adds the answered and accepted keys to the caller's dictionary.
 */
#include "core/save/buckets/BucketCore.h"

namespace ZBCore {

void BucketCore::AddKeys(KeyBucketDict& keyBucketDict) {
    AddKey(keyBucketDict, IDFA_HARD_ANSWERED);
    AddKey(keyBucketDict, IDFA_HARD_ACCEPTED);
}

}  // namespace ZBCore
