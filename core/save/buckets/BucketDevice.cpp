/*
 * Adds the vendor id key to the caller's dictionary.
 */
#include "core/save/buckets/BucketDevice.h"

namespace ZBCore {

void BucketDevice::AddKeys(KeyBucketDict& keyBucketDict) {
    AddKey(keyBucketDict, VENDOR_ID);
}

}  // namespace ZBCore
