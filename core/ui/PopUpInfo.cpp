/*
 * Puts a caller's text into the body label; an empty text or an unset label changes nothing.
 */
#include "core/ui/PopUpInfo.h"

#include "engine/ui/Text.h"

namespace ZBUserInterface {

void PopUpInfo::Init(const std::string& bodyTextOverride) {
    if (bodyTextOverride.empty()) return;
    if (Engine::Text* body = m_bodyText.Get()) body->SetText(bodyTextOverride);
}

}  // namespace ZBUserInterface
