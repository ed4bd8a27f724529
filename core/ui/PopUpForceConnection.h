#pragma once
// The pop-up that blocks play while the device has no network. It checks the
// network every CHECK_TIME seconds of game time and closes itself once it is back
// (when m_autoCloseWhenConnection is set). The back button cannot dismiss it.

#include "core/ui/PopUpBase.h"

namespace ZBCore {

class PopUpForceConnection : public ZBUserInterface::PopUpBase {
public:
    static constexpr float CHECK_TIME = 1.0f;

    bool AllowHardBackButtonPress() const override { return false; }

    void Update() override;

    bool m_autoCloseWhenConnection = true;
    float m_timer = CHECK_TIME;
};

}  // namespace ZBCore
