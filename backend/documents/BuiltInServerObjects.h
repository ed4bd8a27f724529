#pragma once
// The document types every game gets, registered by the request queue at start-up
// after the game's own types (so a game type registered under the same name wins).
// The game settings document ("game") belongs to the settings module above this one,
// which registers it before the queue starts (ZBGameSettings::RegisterGameSettingsTypes).

namespace ZBServer::Server {

void RegisterBuiltInServerObjects();

}  // namespace ZBServer::Server
