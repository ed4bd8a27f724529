/*
 * Looks up the player's test group at start and swaps in the first variant whose group matches.
 */
#include "game/screens/ABTestText.h"

#include "core/localisation/LocalisedOr.h"
#include "core/registry/Zezarude.h"
#include "engine/ui/Text.h"

namespace ZBGameplay {

void ABTestText::Start() {
    const ZBCore::ServerAccess* server = ZBCore::Zezarude::Server();
    // Stored before the text is checked, so GroupID() answers even when there is no text to
    // change.
    m_groupID = server ? server->GetClientABGroupIDFromTestID(m_testID) : std::string();
    Engine::Text* text = m_text.Get();
    if (!text || m_groupID.empty()) return;
    for (const ABTestTextVariant& variant : m_variants) {
        if (variant.groupID == m_groupID) {
            text->SetText(ZBLocalisation::LocalisedOr(variant.key, variant.text));
            return;
        }
    }
}

}  // namespace ZBGameplay
