#pragma once
// The remote game settings document ("game"), sent as the helper object "settings".

#include "backend/documents/ServerObjectDocument.h"

namespace ZBGameSettings::GameSettings {

// Only the document header so far; the settings records come with the settings feature.
class GameSettings : public ZBServer::Requests::ServerObjectDocument {};

}  // namespace ZBGameSettings::GameSettings
