#pragma once
// The signed payload every backend call carries: the installation's identity, the
// call's data as JSON text and, once a signing key is known, its signature.

#include <string_view>

#include "backend/auth/AuthDetails.h"
#include "backend/requests/Request.h"
#include "engine/json/JsonValue.h"

namespace ZBServer::Server {

// The game's id at the backend.
inline constexpr std::string_view GAME_ID = "palvern";

// Sets the request data's uri to `uri` (the URL without query) and builds the
// payload. The signature is made once and kept in the request, so every resend of
// the call carries the same one. Without a signing key the call goes unsigned;
// without a player id no "auth_player_id" is sent.
Engine::Json::Object CreateAuthPayload(const AuthDetails& auth, Requests::Request& request, std::string_view uri,
                                       std::string_view applicationVersion);

}  // namespace ZBServer::Server
