/*
 * Writes the options of the player calls into a JSON argument object, base arguments first, so a
 * later Set works on top of them.
 */
#include "backend/requests/PlayerOptions.h"

namespace ZBServer::Requests {
namespace {

// An empty value leaves the key out, so an update cannot blank a field: with only the country "SE"
// set, "country" is the one key added to the base arguments.
void SetWhenGiven(Engine::Json::Object& args, std::string_view key, const std::string& value) {
    if (!value.empty()) args.Set(std::string(key), value);
}

}  // namespace

void UsersOptions::UpdateArgs(Engine::Json::Object& args) const {
    BaseOptions::UpdateArgs(args);
    Engine::Json::Array ids;
    ids.reserve(m_playerIDs.size());
    for (const std::string& id : m_playerIDs) ids.emplace_back(id);
    // Set even without ids, as an empty array.
    args.Set("player_ids", std::move(ids));
}

void UpdateOptions::UpdateArgs(Engine::Json::Object& args) const {
    BaseOptions::UpdateArgs(args);
    SetWhenGiven(args, "country", m_countryCode);
    SetWhenGiven(args, "facebook_auth_code", m_facebookAuthCode);
    SetWhenGiven(args, "facebook_id", m_facebookID);
    SetWhenGiven(args, "facebook_business_token", m_facebookBusinessToken);
    SetWhenGiven(args, "name", m_name);
    SetWhenGiven(args, "push_notification_token", m_notificationToken);
    SetWhenGiven(args, "advertising_id", m_advertisingID);
    SetWhenGiven(args, "vendor_id", m_vendorID);
    SetWhenGiven(args, "adjust_id", m_adjustID);
}

// Only the acquisition goes into the arguments; UpdatePlayerAcquisitionData puts m_playerID in the
// URI instead.
void UpdatePlayerAcquisitionDataOptions::UpdateArgs(Engine::Json::Object& args) const {
    BaseOptions::UpdateArgs(args);
    if (m_acquisition) {
        args.Set("acquisition", m_acquisition->GenerateHashTable(false));
    } else {
        args.Set("acquisition", Engine::Json::Object{});
    }
}

}  // namespace ZBServer::Requests
