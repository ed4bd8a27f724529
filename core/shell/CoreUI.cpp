/*
 * Shows the information pop-up and finds the root canvas through a delegate held by a Ref. The
 * delegate is fetched again on each call, so Initialise has to come first.
 */
#include "core/shell/CoreUI.h"

#include "core/interfaces/CoreUIInterface.h"
#include "core/ui/PopUpInfo.h"
#include "engine/log/Log.h"

namespace ZBCore {

void CoreUI::Initialise(CoreUIInterface* delegate) {
    m_delegate = delegate;
}

ZBUserInterface::PopUpInfo* CoreUI::ShowInfoPopUp(const std::function<void()>& closedCallback,
                                                  const std::string& overrideBodyText) {
    const CoreUIInterface* delegate = m_delegate.Get();
    // On this path closedCallback is not called, so a caller waiting for it must check for null.
    if (!delegate || !delegate->GetInfoPopUp()) {
        Engine::Log::Error("CoreUI", "no information pop-up template (CoreUIInterface.m_prefabInfoPopUp)");
        return nullptr;
    }
    auto* popUp =
        ZBUserInterface::PopUpBase::ShowPopup<ZBUserInterface::PopUpInfo>(delegate->GetInfoPopUp(), closedCallback);
    // A null from ShowPopup goes back to the caller without Init.
    if (popUp) popUp->Init(overrideBodyText);
    return popUp;
}

Engine::GameObject* CoreUI::GetCanvas() const {
    const CoreUIInterface* delegate = m_delegate.Get();
    return delegate ? delegate->GetCanvas() : nullptr;
}

}  // namespace ZBCore
