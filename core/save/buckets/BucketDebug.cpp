/*
 * Adds the key of the logger's settings text to the caller's dictionary.
 */
#include "core/save/buckets/BucketDebug.h"

namespace ZBCore {

void BucketDebug::AddKeys(KeyBucketDict& keyBucketDict) {
    AddKey(keyBucketDict, DEBUGGER_SETTINGS);
}

}  // namespace ZBCore
