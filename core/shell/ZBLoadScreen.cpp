/*
 * Puts the translated loading text on the screen when it wakes, then moves the screen back to last
 * place whenever a later sibling appears.
 */
#include "core/shell/ZBLoadScreen.h"

#include "core/registry/Zezarude.h"
#include "engine/ui/Text.h"

namespace ZBCore {

void ZBLoadScreen::Awake() {
    if (!m_loadingText) m_loadingText = GetComponentInChildren<Engine::Text>(true);
    const LocalisationAccess* texts = Zezarude::Localisation();
    const std::string loading = texts ? texts->GetLocalisedString(LOADING_KEY) : std::string();
    if (Engine::Text* text = m_loadingText.Get(); text && !loading.empty()) text->SetText(loading);
}

void ZBLoadScreen::LateUpdate() {
    Engine::Transform& transform = GetTransform();
    const Engine::Transform* parent = transform.Parent();
    // With three children the last has index 2, and 2 + 1 equals 3, so nothing moves.
    if (parent && transform.SiblingIndex() + 1 != parent->ChildCount()) transform.SetAsLastSibling();
}

}  // namespace ZBCore
