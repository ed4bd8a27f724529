/*
 * Hands each of the bucket's job and morality keys to the dictionary, after the base class's own
 * step.
 */
#include "game/progress/BucketGameplay.h"

namespace ZBGameplay {

void BucketGameplay::AddKeys(ZBCore::KeyBucketDict& keyBucketDict) {
    BucketBase::AddKeys(keyBucketDict);
    for (const std::string_view key :
         {CURRENT_JOB, JOB_HISTORY, JOBS_ENCOUNTERED, TEMP_JOB_HISTORY, MORALITY_CHANGES}) {
        AddKey(keyBucketDict, key);
    }
}

}  // namespace ZBGameplay
