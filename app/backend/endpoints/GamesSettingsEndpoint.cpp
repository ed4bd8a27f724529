/*
 * Serves the settings document as a helper object without hits, passing on the call's time so that
 * the source can refresh before it answers.
 */
#include "app/backend/endpoints/GamesSettingsEndpoint.h"

namespace RefBackend {

Answer GamesSettingsEndpoint::Handle(const Call& call) {
    if (call.method != "GET") return Answer::Error(405, "games-settings takes GET only");
    if (!call.objectId.empty()) return Answer::Error(404, "games-settings has no '" + call.objectId + "'");
    Resources resources;
    resources.AddHelper(m_settings.Current(call.now));
    return Answer::Success(200, resources);
}

}  // namespace RefBackend
