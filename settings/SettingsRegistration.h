#pragma once
// Registers the settings module's types: the game settings document with the backend's
// document factory (as "game") and, for content, the packaged settings asset
// (GameSettingsScriptable) and the scene component that hands it over
// (GameSettingsInterface).
// Runs before the request queue starts, so answers and the cache know the document.
// Safe to call more than once.

namespace ZBGameSettings {

void RegisterGameSettingsTypes();

}  // namespace ZBGameSettings
