#pragma once
// The advertising-identifier manager. This platform has no tracking-consent prompt,
// so every pop-up request goes straight on to its callback.

#include <functional>

#include "core/registry/ServicesFwd.h"

namespace ZBCore {

class ZBIDFAManager {
public:
    void Initialise(const CoreUIInterface* coreUIInterface, DeviceSettingsManager* deviceSettingsManager);
    // Applies a tracking consent stored earlier; nothing to apply here.
    void SetExistingTrackingEnabled() {}
    void TryShowPopUp(const std::function<void()>& callback);
};

}  // namespace ZBCore
