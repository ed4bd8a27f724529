/*
 * Copies the pointer state into per-finger flags once per frame and answers queries from them.
 * Pop-up events keep a list of open pop-ups that stop input; while it is not empty, or an
 * interstitial shows, queries answer false. Initialise sizes the flags and subscribes, so it must
 * run before queries can answer true.
 */
#include "core/shell/ZBInputController.h"

#include <algorithm>

#include "core/events/CoreEvents.h"
#include "core/interfaces/CoreInputInterface.h"
#include "core/ui/PopUpBase.h"
#include "core/ui/TemplateTypes.h"
#include "engine/input/InputSystem.h"
#include "engine/world/World.h"

namespace ZBCore {

void ZBInputController::Initialise(const CoreInputInterface* inputInterface) {
    if (inputInterface) {
        // A negative count such as -1 becomes 0, so the cast to size_t below cannot wrap to a huge
        // size.
        m_maxFingerCount = std::max(inputInterface->m_maxFingerCount, 0);
        m_stopInputDuringAds = inputInterface->m_stopInputDuringAds;
        m_popUpsToStopInput = inputInterface->m_popUpsToStopInput;
    }
    const auto count = static_cast<std::size_t>(m_maxFingerCount);
    m_mouseDown.assign(count, false);
    m_mouseDownThisFrame.assign(count, false);
    m_mouseUpThisFrame.assign(count, false);
    m_showingPopUps.clear();
    // Makes the next query sample again even within the current frame, as the flags were just
    // cleared.
    m_sampledFrame = -1;
    // A second Initialise keeps the existing subscriptions, so one pop-up is not recorded twice.
    if (!m_onPopupShown) {
        m_onPopupShown = CoreEvents::PopupShown.Add(this, &ZBInputController::PopupShown);
        m_onPopupClosed = CoreEvents::PopupClosed.Add(this, &ZBInputController::PopupClosed);
    }
}

bool ZBInputController::StopsInput(const ZBUserInterface::PopUpBase& popUp) const {
    const std::string type = popUp.TypeName();
    return std::any_of(m_popUpsToStopInput.begin(), m_popUpsToStopInput.end(),
                       [&](const Engine::TemplateRef& popUpTemplate) {
                           return ZBUserInterface::TemplateHasComponentType(popUpTemplate, type);
                       });
}

void ZBInputController::PopupShown(ZBUserInterface::PopUpBase* popUp) {
    if (popUp && StopsInput(*popUp)) m_showingPopUps.emplace_back(popUp);
}

void ZBInputController::PopupClosed(ZBUserInterface::PopUpBase* popUp) {
    std::erase_if(m_showingPopUps, [&](const Engine::Ref<ZBUserInterface::PopUpBase>& showing) {
        // Pop-ups that are already gone are dropped too, or their entries would keep the list
        // non-empty and input blocked.
        return !showing || showing.Get() == popUp;
    });
    m_interstitialShowing = false;
}

bool ZBInputController::IsInputBlocked() const {
    return m_interstitialShowing || !m_showingPopUps.empty();
}

void ZBInputController::Sample() {
    const std::int64_t frame = GetWorld().Time().FrameCount();
    if (frame == m_sampledFrame) return;
    m_sampledFrame = frame;
    const Engine::PointerInput& input = Engine::InputSystem::Of(GetWorld());
    for (int finger = 0; finger < m_maxFingerCount; ++finger) {
        const auto index = static_cast<std::size_t>(finger);
        m_mouseDownThisFrame[index] = input.WentDown(finger);
        m_mouseDown[index] = input.IsHeld(finger);
        m_mouseUpThisFrame[index] = input.WentUp(finger);
    }
}

void ZBInputController::Update() {
    Sample();
}

bool ZBInputController::Answer(const std::vector<bool>& flags, int finger) {
    // With a count of 1, finger 0 is accepted and finger 1 answers false.
    if (finger < 0 || static_cast<std::size_t>(finger) >= flags.size()) return false;
    Sample();
    // `flags` refers to a member that Sample has just refreshed. Blocking is tested at the query,
    // so a pop-up opened mid-frame hides touches at once.
    return flags[static_cast<std::size_t>(finger)] && !IsInputBlocked();
}

bool ZBInputController::GetMouseButtonDown(int finger) {
    return Answer(m_mouseDownThisFrame, finger);
}
bool ZBInputController::GetMouseButton(int finger) {
    return Answer(m_mouseDown, finger);
}
bool ZBInputController::GetMouseButtonUp(int finger) {
    return Answer(m_mouseUpThisFrame, finger);
}

}  // namespace ZBCore
