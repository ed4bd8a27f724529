/*
 * Adds the two audio switch keys to the caller's dictionary.
 */
#include "core/save/buckets/BucketAudio.h"

namespace ZBCore {

void BucketAudio::AddKeys(KeyBucketDict& keyBucketDict) {
    AddKey(keyBucketDict, MUSIC_ENABLED);
    AddKey(keyBucketDict, SFX_ENABLED);
}

}  // namespace ZBCore
