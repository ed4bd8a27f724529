/*
 * Merges, clears or reads one player's extra data, and ends a successful call by reading the data
 * back, so that the answer shows the state after the change.
 */
#include "app/backend/endpoints/AdminPlayers.h"

#include "engine/log/Log.h"

namespace RefBackend {
namespace {

AdminAnswer Refuse(int status, std::string message) {
    return {status, {{"status", status}, {"message", std::move(message)}}};
}

}  // namespace

AdminAnswer HandlePlayerExtras(PlayerExtras& extras, std::string_view method, const std::string& playerId,
                               std::string_view body) {
    if (playerId.empty() || playerId.size() > 128) return Refuse(400, "Name a player: /admin/players/<player id>");
    if (method == "POST") {
        // Parsing does not throw here: broken JSON gives a discarded value, which is refused like
        // an array or a number.
        const nlohmann::json changes = nlohmann::json::parse(body, nullptr, false);
        if (!changes.is_object()) return Refuse(400, "Send the extra data as a JSON object");
        if (!extras.Merge(playerId, changes)) return Refuse(500, "The extra data could not be stored");
        Engine::Log::Info("Backend", "admin: extra data of " + playerId + " is now " + extras.Get(playerId).dump());
    } else if (method == "DELETE") {
        if (!extras.Clear(playerId)) return Refuse(500, "The extra data could not be removed");
    }
    // A method other than POST or DELETE reaches this line without a change and acts as a read.
    return {200, {{"player_id", playerId}, {"extra_data", extras.Get(playerId)}}};
}

}  // namespace RefBackend
