/*
 * Runs the caller's callback at once, before TryShowPopUp returns; an empty one is skipped.
 */
#include "core/idfa/ZBIDFAManager.h"

namespace ZBCore {

void ZBIDFAManager::Initialise(const CoreUIInterface*, DeviceSettingsManager*) {}

void ZBIDFAManager::TryShowPopUp(const std::function<void()>& callback) {
    if (callback) callback();
}

}  // namespace ZBCore
