/*
 * Looks up texts through the text manager, giving an empty string without one.
 */
#include "core/registry/access/LocalisationAccess.h"

#include "core/localisation/TextManager.h"

namespace ZBCore {

std::string LocalisationAccess::GetLocalisedString(const std::string& key) const {
    return m_textManager ? m_textManager->Get(key) : std::string();
}

}  // namespace ZBCore
