/*
 * Adds the haptics switch key to the caller's dictionary.
 */
#include "core/save/buckets/BucketHaptic.h"

namespace ZBCore {

void BucketHaptic::AddKeys(KeyBucketDict& keyBucketDict) {
    AddKey(keyBucketDict, HAPTIC_ENABLED);
}

}  // namespace ZBCore
