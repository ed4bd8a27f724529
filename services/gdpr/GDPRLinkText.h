#pragma once
// A link line of the consent pop-up: a press on its text opens its page through the
// pop-up (which records the press first).

#include <string>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ZBGDPR {

class PopUpGDPR;

class GDPRLinkText : public Engine::Component {
public:
    // Listens to the Button on this object.
    void Bind(PopUpGDPR& popUp, std::string link);
    const std::string& Link() const { return m_link; }

private:
    void OnClicked();

    Engine::Ref<PopUpGDPR> m_popUp;
    std::string m_link;
    Engine::Subscription m_onClick;
};

}  // namespace ZBGDPR
