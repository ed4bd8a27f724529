/*
 * Bind stores the pop-up and the link and subscribes to the Button, which must already be on the
 * object; a press then forwards the link.
 */
#include "services/gdpr/GDPRLinkText.h"

#include "engine/ui/Button.h"
#include "services/gdpr/PopUpGDPR.h"

namespace ZBGDPR {

void GDPRLinkText::Bind(PopUpGDPR& popUp, std::string link) {
    m_popUp = &popUp;
    m_link = std::move(link);
    if (Engine::Button* button = GetComponent<Engine::Button>()) {
        m_onClick = button->OnClick().Add(this, &GDPRLinkText::OnClicked);
    }
}

void GDPRLinkText::OnClicked() {
    if (PopUpGDPR* popUp = m_popUp.Get()) popUp->OnLinkPressed(m_link);
}

}  // namespace ZBGDPR
