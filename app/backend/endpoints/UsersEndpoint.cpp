/*
 * Creates, reads and changes player records, and links a Facebook login to one. Handle sends each
 * call to its handler by path and method. Create makes a new player together with its creation
 * key. The other handlers first make sure that the player named is the caller, then load the
 * record and check its type before using it. Update and FacebookAuthenticate also set
 * "last_active" and write the record back.
 */
#include "app/backend/endpoints/UsersEndpoint.h"

#include <array>

#include "app/backend/BackendJson.h"
#include "app/backend/RandomIds.h"
#include "app/backend/endpoints/GdprEndpoint.h"
#include "engine/log/Log.h"

namespace RefBackend {
namespace {

constexpr const char* kPlayerType = "player";

// Player fields a client may change.
constexpr std::array<const char*, 8> kUpdatableFields = {
    "country",   "name",      "push_notification_token", "advertising_id",
    "vendor_id", "adjust_id", "facebook_business_token", "facebook_id",
};

}  // namespace

bool UsersEndpoint::AllowsAnonymous(std::string_view method, std::string_view objectId, std::string_view action) const {
    // Matches the condition under which Handle reaches Create, the one call made before a player
    // exists. The two must stay in step, because the other handlers compare against call.playerId.
    return method == "POST" && objectId.empty() && action.empty();
}

Answer UsersEndpoint::Handle(const Call& call) {
    if (!call.action.empty()) return Answer::Error(404, "users has no action '" + call.action + "'");
    // "users/facebook-authenticate" names an action where a player id would stand.
    if (call.objectId == "facebook-authenticate") {
        if (call.method != "POST") return Answer::Error(405, "users/facebook-authenticate takes POST only");
        return FacebookAuthenticate(call);
    }
    if (call.method == "POST" && call.objectId.empty()) return Create(call);
    // Routed even without an id in the path, since Get can take the ids from "player_ids".
    if (call.method == "GET") return Get(call);
    if (call.method == "PUT" && !call.objectId.empty()) return Update(call);
    return Answer::Error(405, "users does not take " + call.method + (call.objectId.empty() ? "" : " on a player"));
}

Answer UsersEndpoint::Create(const Call& call) {
    Document player;
    player.objectId = RandomHex(16);
    player.objectType = kPlayerType;
    // A player record is its own owner, so a comparison of owner and player id also holds for it.
    player.ownerId = player.objectId;
    player.createdOn = call.now;
    player.updatedOn = call.now;
    player.fields = {
        {"country", ""},
        {"status", "active"},
        {"player_type", "regular_player"},
        {"last_active", call.now},
        {"record_analytics", true},
        {"pristine_player", true},
        {"vendor_id", TextMember(call.payload, "vendor_id")},
        {"locale", TextMember(call.payload, "locale")},
    };
    // Taken over as sent, whatever its JSON type; without it the field is absent rather than
    // empty.
    if (const auto groups = call.payload.find("client_ab_groups"); groups != call.payload.end()) {
        player.fields["client_ab_groups"] = *groups;
    }
    // Stored along with the player and handed back in this answer. The other handlers here do not
    // set it, and the log line below leaves it out.
    const std::string creationKey = RandomHex(32);
    if (m_players.Create(player, creationKey, TextMember(call.payload, "install_id")) != WriteResult::Written) {
        return Answer::Failure(500, "The player could not be stored");
    }
    Engine::Log::Info("Backend",
                      "users: created player " + player.objectId + " locale=" + ToJsonText(player.fields["locale"]) +
                          " vendor_id=" + ToJsonText(player.fields["vendor_id"]) +
                          " client_ab_groups=" + ToJsonText(player.fields.value("client_ab_groups", nlohmann::json())));
    Resources resources;
    resources.AddHit(player);
    resources.SetCreationKey(creationKey);
    return Answer::Success(201, resources);
}

Answer UsersEndpoint::Get(const Call& call) {
    std::vector<std::string> ids;
    if (!call.objectId.empty()) ids.push_back(call.objectId);
    if (const auto listed = call.args.find("player_ids"); listed != call.args.end() && listed->is_array()) {
        for (const auto& id : *listed) {
            // Skips the id already taken from the path: path P with "player_ids" [P, Q] gives P,
            // Q.
            if (id.is_string() && id.get<std::string>() != call.objectId) ids.push_back(id.get<std::string>());
        }
    }
    if (ids.empty()) return Answer::Failure(400, "Name a player: users/<player id> or \"player_ids\"");
    Resources resources;
    // The first id that fails ends the whole call, so no partial list is sent. Since foreign ids
    // are refused, a successful answer holds just the caller's record.
    for (const std::string& id : ids) {
        // Players see only their own record.
        if (id != call.playerId) return Answer::Failure(403, "A player can read only its own record");
        const auto player = m_documents.Find(id);
        // The store holds documents of other types under the same kind of id, so finding one does
        // not prove that it is a player.
        if (!player || player->objectType != kPlayerType) return Answer::Failure(404, "No player " + id);
        resources.AddHit(*player);
        // A player without a consent record is normal and gets no helper. The owner is compared
        // because the id alone does not show whose document it is.
        if (const auto consents = m_documents.Find(ConsentRecordId(id)); consents && consents->ownerId == id) {
            resources.AddHelper(*consents);
        }
    }
    return Answer::Success(200, resources);
}

Answer UsersEndpoint::Update(const Call& call) {
    // Compared before the lookup, so a foreign id gets the same 403 whether or not it exists.
    if (call.objectId != call.playerId) return Answer::Failure(403, "A player can change only its own record");
    auto player = m_documents.Find(call.objectId);
    if (!player || player->objectType != kPlayerType) return Answer::Failure(404, "No player " + call.objectId);
    // Walks the list of allowed fields, not the arguments, so members such as "status" or
    // "player_type" cannot be set this way. A value that is not text is ignored without an error;
    // an empty text is taken and clears the field.
    for (const char* key : kUpdatableFields) {
        if (const auto value = call.args.find(key); value != call.args.end() && value->is_string()) {
            player->fields[key] = *value;
        }
    }
    if (const auto acquisition = call.args.find("acquisition");
        acquisition != call.args.end() && acquisition->is_object()) {
        // Kept as an array with a single element that replaces the earlier one: {"a": 1} is stored
        // as [{"a": 1}].
        player->fields["acquisition"] = nlohmann::json::array({*acquisition});
    }
    player->fields["last_active"] = call.now;
    player->Touch(call.now);
    if (m_documents.Update(*player) != WriteResult::Written)
        return Answer::Failure(500, "The player could not be stored");
    Resources resources;
    resources.AddHit(*player);
    return Answer::Success(203, resources);
}

Answer UsersEndpoint::FacebookAuthenticate(const Call& call) {
    // The login is for the signed caller only.
    const std::string authPlayer = TextMember(call.payload, "auth_player_id");
    // The payload must name the same player as the call. The test for empty comes first, so a
    // missing id is refused even if the call's own player id were empty.
    if (authPlayer.empty() || authPlayer != call.playerId) {
        return Answer::Failure(403, "A player can log in only as itself");
    }
    auto player = m_documents.Find(call.playerId);
    if (!player || player->objectType != kPlayerType) return Answer::Failure(404, "No player " + call.playerId);
    for (const char* key : {"facebook_id", "facebook_business_token"}) {
        const std::string value = TextMember(call.payload, key);
        // Unlike in Update, an empty or missing text leaves the earlier value in place, and the
        // values come from the payload, not the args.
        if (!value.empty()) player->fields[key] = value;
    }
    // The one-time login code is the social network's to check; it is never stored.
    player->fields["last_active"] = call.now;
    player->Touch(call.now);
    if (m_documents.Update(*player) != WriteResult::Written) {
        return Answer::Failure(500, "The player could not be stored");
    }
    Resources resources;
    resources.AddHit(*player);
    return Answer::Success(200, resources);
}

}  // namespace RefBackend
