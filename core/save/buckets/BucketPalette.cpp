/*
 * Adds the colour-blind switch key to the caller's dictionary.
 */
#include "core/save/buckets/BucketPalette.h"

namespace ZBCore {

void BucketPalette::AddKeys(KeyBucketDict& keyBucketDict) {
    AddKey(keyBucketDict, COLOR_BLIND_ON);
}

}  // namespace ZBCore
