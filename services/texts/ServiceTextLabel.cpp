/*
 * Looks the key up once, in Awake; an object without a Text stays unchanged.
 */
#include "services/texts/ServiceTextLabel.h"

#include "engine/ui/Text.h"
#include "services/texts/ServiceTexts.h"

namespace ZBServices {

void ServiceTextLabel::Awake() {
    if (Engine::Text* text = GetComponent<Engine::Text>()) text->SetText(ServiceTexts::Get(m_key));
}

}  // namespace ZBServices
