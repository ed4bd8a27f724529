/*
 * Adds the current quest index key to the caller's dictionary.
 */
#include "core/save/buckets/BucketMission.h"

namespace ZBCore {

void BucketMission::AddKeys(KeyBucketDict& keyBucketDict) {
    AddKey(keyBucketDict, CURRENT_QUEST_INDEX);
}

}  // namespace ZBCore
