/*
 * Asks the text service for a key; an empty key or an absent service gives the fallback, while
 * other keys get the service's own answer.
 */
#include "core/localisation/LocalisedOr.h"

#include "core/registry/Zezarude.h"

namespace ZBLocalisation {

std::string LocalisedOr(std::string_view key, std::string_view fallback) {
    const ZBCore::LocalisationAccess* texts = ZBCore::Zezarude::Localisation();
    if (key.empty() || !texts || !texts->HasService()) return std::string(fallback);
    return texts->GetLocalisedString(std::string(key));
}

}  // namespace ZBLocalisation
