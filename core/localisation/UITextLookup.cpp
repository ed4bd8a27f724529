/*
 * Puts the localised text for a key into the Text component on the same object, and skips the work
 * when the key equals the last one handled. Awake and SetText both go through LookupText, which
 * then tells the delegate.
 */
#include "core/localisation/UITextLookup.h"

#include "core/registry/Zezarude.h"
#include "engine/ui/Text.h"

namespace ZBLocalisation {

void UITextLookup::Awake() {
    LookupText();
}

void UITextLookup::SetText(const std::string& key) {
    m_stringKey = key;
    LookupText();
}

void UITextLookup::LookupText() {
    // Both keys start empty, so a component with no key set in content stops here and keeps its
    // template text.
    if (m_stringKey == m_prevStringKey) return;
    const ZBCore::LocalisationAccess* texts = ZBCore::Zezarude::Localisation();
    if (texts && texts->HasService()) {
        SetLocalisedText(texts->GetLocalisedString(m_stringKey));
        if (m_delegate) m_delegate->OnTextLocalised();
    }
    // Recorded with or without a service, so a repeat call with the same key returns at the top.
    m_prevStringKey = m_stringKey;
}

// Leaves both keys alone, so a text set directly stays until a look-up with a different key
// replaces it.
void UITextLookup::SetLocalisedText(const std::string& value) {
    if (Engine::Text* text = GetComponent<Engine::Text>()) text->SetText(value);
}

}  // namespace ZBLocalisation
