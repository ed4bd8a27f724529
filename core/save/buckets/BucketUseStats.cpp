/*
 * Adds the play statistics keys to the caller's dictionary.
 */
#include "core/save/buckets/BucketUseStats.h"

namespace ZBCore {

// A new statistic needs a constant in the header and a line here; the constant alone does not put
// its key into the dictionary.
void BucketUseStats::AddKeys(KeyBucketDict& keyBucketDict) {
    AddKey(keyBucketDict, SESSION_COUNT);
    AddKey(keyBucketDict, BOOT_COUNT);
    AddKey(keyBucketDict, SESSION_COUNT_THIS_VERSION);
    AddKey(keyBucketDict, BOOT_COUNT_THIS_VERSION);
    AddKey(keyBucketDict, TOTAL_NUMBER_OF_PLAYS);
    AddKey(keyBucketDict, INTERSTITIALS_WATCHED);
    AddKey(keyBucketDict, INSTALL_TIME);
    AddKey(keyBucketDict, SESSION_FINISHED_TIME_STAMP);
    AddKey(keyBucketDict, ACCUMULATIVE_SESSION_TIME);
    AddKey(keyBucketDict, CURRENT_INSTALL_VERSION);
    AddKey(keyBucketDict, ORIGINAL_INSTALL_VERSION);
}

}  // namespace ZBCore
