/*
 * Adds the two base keys alone; sub-keys are not listed here.
 */
#include "core/save/buckets/BucketGDPR.h"

namespace ZBCore {

void BucketGDPR::AddKeys(KeyBucketDict& keyBucketDict) {
    AddKey(keyBucketDict, AGREED);
    AddKey(keyBucketDict, TIME_AGREED);
}

}  // namespace ZBCore
