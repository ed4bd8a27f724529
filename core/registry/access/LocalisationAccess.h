#pragma once
// The localisation group: texts by key in the device's language.

#include <string>

#include "core/registry/ServicesFwd.h"

namespace ZBCore {

class LocalisationAccess {
public:
    explicit LocalisationAccess(ZBLocalisation::TextManager* textManager) : m_textManager(textManager) {}

    // No text service yet: every key reads as an empty text.
    std::string GetLocalisedString(const std::string& /*key*/) const { return {}; }

    bool HasService() const { return m_textManager != nullptr; }

private:
    ZBLocalisation::TextManager* m_textManager;
};

}  // namespace ZBCore
