#pragma once
// Registers the settings module's types: the game settings document with the backend's
// document factory (as "game") and the settings components and assets for content.
// Runs before the request queue starts, so answers and the cache know the document.
// Safe to call more than once.

namespace ZBGameSettings {

void RegisterGameSettingsTypes();

}  // namespace ZBGameSettings
