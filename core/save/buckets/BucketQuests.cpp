/*
 * Adds the quest, sub-quest, element and objective keys to the caller's dictionary, one AddKey
 * call per constant in the header.
 */
#include "core/save/buckets/BucketQuests.h"

namespace ZBCore {

void BucketQuests::AddKeys(KeyBucketDict& keyBucketDict) {
    AddKey(keyBucketDict, QUEST_COMPLETE);
    AddKey(keyBucketDict, QUEST_ACTIVE);
    AddKey(keyBucketDict, SUB_QUEST_COMPLETE);
    AddKey(keyBucketDict, SUB_QUEST_STEP);
    AddKey(keyBucketDict, ELEMENT_IS_RUNNING);
    AddKey(keyBucketDict, OBJECTIVE_ACCUMULATION);
}

}  // namespace ZBCore
