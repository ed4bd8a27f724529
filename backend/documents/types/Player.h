/*
 * Keeps the player's account state, device identifiers and origin records, each bound to its JSON
 * key after the document header. The origin records are nested objects with bindings of their own,
 * so a change to their keys belongs in Acquisition.
 */
#pragma once
// The backend's player record ("player"). Nothing of it is uploaded.

#include <cstdint>
#include <string>
#include <string_view>

#include "backend/documents/ServerObjectDocument.h"
#include "backend/documents/types/Acquisition.h"

namespace ZBServer::Requests {

class Player : public ServerObjectDocument {
public:
    // Kept as text like playerType, so the two compare directly and a kind not listed here can
    // still be stored.
    static constexpr std::string_view ZEMBLE_PLAYER = "zemble_player";
    static constexpr std::string_view REGULAR_PLAYER = "regular_player";
    static constexpr std::string_view GUEST_PLAYER = "guest_player";
    static constexpr std::string_view GHOST_PLAYER = "ghost_player";

    std::string country;
    std::string pushNotificationToken;
    std::string status;
    std::int64_t lastActive = 0;
    std::string playerType;
    // An array despite the singular name. Its records derive from ServerObjectBase, so they carry
    // no object_id or times of their own.
    ServerArray<ServerRef<Acquisition>> acquisition;
    bool recordAnalytics = false;
    std::string advertisingID;
    std::string vendorID;
    bool pristinePlayer = false;
    std::string facebookBusinessToken;
    std::string adjustID;

protected:
    void AddMappings() override {
        // Runs first because the first binding of a key wins: a player key that repeated a header
        // key would be ignored.
        ServerObjectDocument::AddMappings();
        AddMapping("country", &Player::country);
        AddMapping("push_notification_token", &Player::pushNotificationToken);
        AddMapping("status", &Player::status);
        AddMapping("last_active", &Player::lastActive);
        AddMapping("player_type", &Player::playerType);
        AddMapping("acquisition", &Player::acquisition);
        AddMapping("record_analytics", &Player::recordAnalytics);
        AddMapping("advertising_id", &Player::advertisingID);
        AddMapping("vendor_id", &Player::vendorID);
        AddMapping("pristine_player", &Player::pristinePlayer);
        AddMapping("facebook_business_token", &Player::facebookBusinessToken);
        AddMapping("adjust_id", &Player::adjustID);
    }
};

}  // namespace ZBServer::Requests
