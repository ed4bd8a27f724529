#pragma once
// The settings packaged with the game: an authored asset holding one game settings
// document, written in the backend's own form (the same keys and values an answer
// carries), so a tester can paste a backend settings file in as it is.
//
// Content ("Configs/GameSettings"): {"gameSettings": {"gameID": "palvern", "ratingsSettings": {...}, ...}}

#include <memory>

namespace ZBGameSettings::GameSettings {
class GameSettings;
}

namespace ZBGameSettings::Interface {

class GameSettingsScriptableBase {
public:
    virtual ~GameSettingsScriptableBase() = default;
};

class GameSettingsScriptable : public GameSettingsScriptableBase {
public:
    // Null when the asset gives none (or a broken one).
    std::shared_ptr<const GameSettings::GameSettings> gameSettings;
};

}  // namespace ZBGameSettings::Interface
