#pragma once
// The scene component that hands the packaged settings to the settings fetch.
//
// Content: {"type": "GameSettingsInterface", "m_gameSettingsScriptable": {"resource": "Configs/GameSettings"}}

#include <memory>

#include "engine/scene/Component.h"
#include "settings/fetch/GameSettingsManager.h"
#include "settings/interface/GameSettingsScriptable.h"

namespace ZBGameSettings::Interface {

class GameSettingsInterface : public Engine::Component, public GameSettings::GameSettingsManager::IDelegate {
public:
    // Editor-set.
    std::shared_ptr<GameSettingsScriptable> m_gameSettingsScriptable;

    // The asset's settings, or null when no asset is set.
    std::shared_ptr<const GameSettings::GameSettings> GetGameSettings() const override {
        return m_gameSettingsScriptable ? m_gameSettingsScriptable->gameSettings : nullptr;
    }
};

}  // namespace ZBGameSettings::Interface
