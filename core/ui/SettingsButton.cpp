/*
 * Passes the settings pop-up's type and prefab path to the shared opener.
 */
#include "core/ui/SettingsButton.h"

#include "core/ui/PopUpSettings.h"

namespace ZBUserInterface {

void SettingsButton::OnPress() {
    PopUpBase::ShowPopup<PopUpSettings>(PopUpSettings::PREFAB_NAME);
}

}  // namespace ZBUserInterface
