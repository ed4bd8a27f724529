/*
 * Adds the level index and stage index keys to the caller's dictionary.
 */
#include "core/save/buckets/BucketGameCore.h"

namespace ZBCore {

void BucketGameCore::AddKeys(KeyBucketDict& keyBucketDict) {
    AddKey(keyBucketDict, PROGRESS_MANAGER_LEVEL_INDEX);
    AddKey(keyBucketDict, PROGRESS_MANAGER_STAGE_INDEX);
}

}  // namespace ZBCore
