/*
 * Adds the base key alone; test ids are not listed here.
 */
#include "core/save/buckets/BucketClientAB.h"

namespace ZBCore {

void BucketClientAB::AddKeys(KeyBucketDict& keyBucketDict) {
    AddKey(keyBucketDict, AB_TEST_GROUP);
}

}  // namespace ZBCore
