#pragma once
// On a button: opens the settings pop-up (bound to the button as the UI action "OnPress").

#include "engine/scene/Component.h"

namespace ZBUserInterface {

class SettingsButton : public Engine::Component {
public:
    void OnPress();
};

}  // namespace ZBUserInterface
