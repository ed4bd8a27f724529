#pragma once
// Puts the text of a localisation key (ServiceTexts) into the Text on its object when
// it starts: the fixed labels of the consent and rating pop-ups.
//
// Content: {"type": "ServiceTextLabel", "m_key": "GDPR.NoThanks"}

#include <string>

#include "engine/scene/Component.h"

namespace ZBServices {

class ServiceTextLabel : public Engine::Component {
public:
    std::string m_key;

    void Awake() override;
};

}  // namespace ZBServices
