/*
 * Gathers the installation's identity and one request's data into the JSON object sent with a
 * backend call. The request is changed on the way: it keeps the uri and, once made, the signature.
 */
#include "backend/auth/AuthPayload.h"

namespace ZBServer::Server {

Engine::Json::Object CreateAuthPayload(const AuthDetails& auth, Requests::Request& request, std::string_view uri,
                                       std::string_view applicationVersion) {
    request.requestData.uri = std::string(uri);
    std::string requestData = request.requestData.GetJson();

    Engine::Json::Object payload;
    payload.Set("install_id", auth.authInstallId());
    payload.Set("game_id", GAME_ID);
    payload.Set("game_edition_id", auth.authGameEditionId());
    payload.Set("game_edition_version", applicationVersion);
    payload.Set("auth_resource_variant", auth.authResourceVariant());
    payload.Set("utc_offset", request.utcOffset);
    // Signing comes before the text is moved into the payload below, so the signature covers
    // exactly the text that is sent. A hash already in the request is kept as it is.
    if (request.requestHash.empty() && !auth.authCreationKey().empty()) {
        request.requestHash = auth.SignWithCreationKey(requestData);
    }
    payload.Set("request_data", std::move(requestData));
    if (!request.requestHash.empty()) payload.Set("request_data_hash", request.requestHash);
    if (!auth.authPlayerId().empty()) payload.Set("auth_player_id", auth.authPlayerId());
    return payload;
}

}  // namespace ZBServer::Server
