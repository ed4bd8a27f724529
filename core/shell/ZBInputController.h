#pragma once
// The input gate: the engine's touch state per finger, hidden while a pop-up of one
// of the listed kinds is open (or an interstitial shows). Game code reads it through
// the core group's GetMouseButtonDown / GetMouseButton / GetMouseButtonUp.
//
// The state is sampled from the engine's pointer input once per frame, at the first
// query or this component's Update, whichever comes first, so every reader in a frame
// sees the same answer.

#include <cstdint>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ZBUserInterface {
class PopUpBase;
}

namespace ZBCore {

class CoreInputInterface;

class ZBInputController : public Engine::Component {
public:
    // Copies the settings (defaults without an interface) and starts listening to
    // pop-ups opening and closing.
    void Initialise(const CoreInputInterface* inputInterface);

    bool GetMouseButtonDown(int finger);
    bool GetMouseButton(int finger);
    bool GetMouseButtonUp(int finger);

    // True while touches are hidden.
    bool IsInputBlocked() const;
    void SetInterstitialShowing(bool showing) { m_interstitialShowing = showing; }

    void Update() override;

private:
    void PopupShown(ZBUserInterface::PopUpBase* popUp);
    void PopupClosed(ZBUserInterface::PopUpBase* popUp);
    bool StopsInput(const ZBUserInterface::PopUpBase& popUp) const;
    void Sample();
    bool Answer(const std::vector<bool>& flags, int finger);

    int m_maxFingerCount = 1;
    bool m_stopInputDuringAds = true;
    std::vector<Engine::TemplateRef> m_popUpsToStopInput;
    std::vector<bool> m_mouseDown;
    std::vector<bool> m_mouseDownThisFrame;
    std::vector<bool> m_mouseUpThisFrame;
    bool m_interstitialShowing = false;
    std::vector<Engine::Ref<ZBUserInterface::PopUpBase>> m_showingPopUps;
    std::int64_t m_sampledFrame = -1;
    Engine::Subscription m_onPopupShown;
    Engine::Subscription m_onPopupClosed;
};

}  // namespace ZBCore
