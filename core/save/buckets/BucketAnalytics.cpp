/*
 * Adds the bucket's single key to the dictionary the caller passes in.
 */
#include "core/save/buckets/BucketAnalytics.h"

namespace ZBCore {

void BucketAnalytics::AddKeys(KeyBucketDict& keyBucketDict) {
    AddKey(keyBucketDict, SENT_PLAYER_INSTALL_EVENT);
}

}  // namespace ZBCore
