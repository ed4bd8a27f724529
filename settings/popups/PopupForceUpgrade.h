#pragma once
// The pop-up shown when the backend refuses this version (426): it says the game must
// be updated, records "forced_upgrade_popup" with the application version when it
// appears, and its button opens the store page of the game settings' links
// (appstoreAndroidURL). It cannot be dismissed: this version may not talk to the
// backend any more.
//
// Content: {"type": "PopupForceUpgrade"}, the button's m_onClick calling "OnUpgradePressed".

#include "core/ui/PopUpBase.h"

namespace ZBServer::Server {

class PopupForceUpgrade : public ZBUserInterface::PopUpBase {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Popups/ForceUpgradePopup";

    void Start() override;
    bool AllowHardBackButtonPress() const override { return false; }

    // Opens the store page; logs when the settings name none.
    void OnUpgradePressed();
};

}  // namespace ZBServer::Server
