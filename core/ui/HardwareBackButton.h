#pragma once
// Turns the device's back button (Escape on the desktop) into the core's
// SystemBackPressed event, once per press. Start-up puts one on an object kept
// across scene loads.

#include "engine/scene/Component.h"

namespace ZBUserInterface {

class HardwareBackButton : public Engine::Component {
public:
    void Update() override;
};

}  // namespace ZBUserInterface
