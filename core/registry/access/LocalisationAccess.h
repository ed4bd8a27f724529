#pragma once
// The localisation group: texts by key in the device's language.

#include <string>

#include "core/registry/ServicesFwd.h"

namespace ZBCore {

class LocalisationAccess {
public:
    explicit LocalisationAccess(ZBLocalisation::TextManager* textManager) : m_textManager(textManager) {}

    // The text in the device's language; empty when no text service was created.
    std::string GetLocalisedString(const std::string& key) const;

    bool HasService() const { return m_textManager != nullptr; }

private:
    ZBLocalisation::TextManager* m_textManager;
};

}  // namespace ZBCore
