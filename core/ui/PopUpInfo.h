#pragma once
// The information pop-up: a body text and a close button. Its texts come from the
// template (localised there); Init replaces the body for one showing.

#include <string>

#include "core/ui/PopUpBase.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Text;
}

namespace ZBUserInterface {

class PopUpInfo : public PopUpBase {
public:
    // Replaces the body text when `bodyTextOverride` is not empty.
    void Init(const std::string& bodyTextOverride);

    Engine::Ref<Engine::Text> m_bodyText;
};

}  // namespace ZBUserInterface
