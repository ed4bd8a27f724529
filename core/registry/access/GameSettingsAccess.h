#pragma once
// The game settings group: the current remote settings document.

#include "core/registry/ServicesFwd.h"

namespace ZBCore {

class GameSettingsAccess {
public:
    explicit GameSettingsAccess(ZBGameSettings::GameSettingsManager* gameSettingsManager)
        : m_gameSettingsManager(gameSettingsManager) {}

    // No settings service yet: there is no document.
    const ZBGameSettings::GameSettings* GetGameSettings() const { return nullptr; }

    bool HasService() const { return m_gameSettingsManager != nullptr; }

private:
    ZBGameSettings::GameSettingsManager* m_gameSettingsManager;
};

}  // namespace ZBCore
