#pragma once
// The game settings group: the current remote settings document.

#include <memory>

#include "core/registry/ServicesFwd.h"
#include "core/registry/ports/IGameSettingsService.h"

namespace ZBCore {

class GameSettingsAccess {
public:
    explicit GameSettingsAccess(IGameSettingsService* gameSettingsManager)
        : m_gameSettingsManager(gameSettingsManager) {}

    // The current settings (a read may start a refetch); null without the service.
    std::shared_ptr<const ZBGameSettings::GameSettings::GameSettings> GetGameSettings() const {
        return m_gameSettingsManager ? m_gameSettingsManager->GetGameSettings() : nullptr;
    }
    IGameSettingsService* Service() const { return m_gameSettingsManager; }

    bool HasService() const { return m_gameSettingsManager != nullptr; }

private:
    IGameSettingsService* m_gameSettingsManager;
};

}  // namespace ZBCore
