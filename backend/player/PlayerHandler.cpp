/*
 * Brings the player into being at start and keeps the current one, along with its segment ids,
 * advertising identifier and notification token. Initialise subscribes to events and then asks
 * PlayerServer to create or fetch the player; the result arrives in PlayerCreated or HandlePlayer,
 * which both store it through SetPlayer before raising their event. Storing the first player also
 * starts the advertising identifier request, whose answer is hashed, compared with the player's
 * value and reported.
 */
#include "backend/player/PlayerHandler.h"

#include <algorithm>
#include <cctype>

#include "backend/clientab/ClientABTestSystem.h"
#include "backend/documents/types/GDPRConsentRecord.h"
#include "backend/documents/types/Player.h"
#include "backend/events/ServerEvents.h"
#include "backend/response/ResponseObjectHandler.h"
#include "backend/server/Server.h"
#include "core/registry/Zezarude.h"
#include "core/utils/HashUtils.h"
#include "engine/platform/AdvertisingIdentifier.h"
#include "engine/platform/PushNotifications.h"

namespace ZBServer::Player {
namespace {

// Tracking limited: the identifier is zeros (and hyphens) only.
bool IsAllZeros(std::string_view identifier) {
    // Also true for an empty text, since there is no other character to find.
    return identifier.find_first_not_of("0-") == std::string_view::npos;
}

// The lambda takes an unsigned char because toupper is undefined for negative values, which a
// plain char may hold.
std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

void PlayerHandler::Initialise(ZBServer::Server::Server& server, Platform platform,
                               ZBServer::ClientAB::ClientABTestSystem* clientABTestSystem) {
    m_server = &server;
    m_platform = std::move(platform);
    // Built after m_platform is filled, because its language code and crash reporter are handed
    // over here.
    m_playerServer = std::make_unique<PlayerServer>(*this, m_platform.languageCode, m_platform.crashReporter);
    if (m_platform.pushNotifications) {
        m_onNotificationToken =
            m_platform.pushNotifications->GotNotificationToken.Add(this, &PlayerHandler::GotNotificationToken);
    }
    // HandleIDFAReceived: the device settings' advertising-permission answer, where a
    // platform has one (the desktop never asks).
    m_onExtraData = Events::ServerEvents::ExtraData.Add(this, &PlayerHandler::UpdatePlayerSegments);
    // Comes last, so the subscriptions and m_playerServer are in place before the request goes
    // out.
    CreateOrGetPlayer(clientABTestSystem);
}

void PlayerHandler::CreateOrGetPlayer(ZBServer::ClientAB::ClientABTestSystem* clientABTestSystem) {
    if (!m_server) return;
    const std::string& playerID = m_server->GetAuthPlayer();
    // An empty id means that no player is known yet, so one is created. Test groups are assigned
    // on this path only; without a test system, groups stays empty.
    if (playerID.empty()) {
        std::optional<Engine::Json::Object> groups;
        if (clientABTestSystem) groups = clientABTestSystem->AssignGroups();
        m_playerServer->CreatePlayer(*m_server, groups);
    } else {
        m_playerServer->GetPlayer(*m_server, playerID);
    }
}

std::vector<ZBCore::Param> PlayerHandler::PlayerCreatedEventParams(const Requests::Player& player) const {
    Engine::Json::Array segments;
    for (const std::string& id : m_segmentIDs) segments.emplace_back(id);
    return {{"country", Engine::Json::Value(player.country)},
            {"segment_ids", Engine::Json::Value(std::move(segments))}};
}

void PlayerHandler::PlayerCreated(const PlayerServer::PlayerPtr& player) {
    if (player) {
        if (ZBCore::AnalyticsAccess* analytics = ZBCore::Zezarude::Analytics()) {
            // The id is set before the events are sent, so that analytics already knows the player
            // when they arrive.
            analytics->SetPlayerID(player->objectID);
            analytics->SendEvent("player_created", PlayerCreatedEventParams(*player));
            analytics->AddEvent(ZBAnalytics::PlayerCreatedSchema(
                player->country, m_segmentIDs,
                m_platform.deviceDescription ? m_platform.deviceDescription() : ZBAnalytics::DeviceDescription()));
        }
    }
    // A null player skips the analytics and leaves m_player as it was, but the event below is
    // still raised, so its subscribers must be ready for null.
    SetPlayer(player);
    Events::ServerEvents::SendNewPlayerEvent(player);
}

void PlayerHandler::HandlePlayer(const PlayerServer::PlayerPtr& player, const PlayerServer::HandlerPtr& handler) {
    SetPlayer(player);
    // The consent record the backend sent along goes to the consent service.
    const std::shared_ptr<Requests::GDPRConsentRecord> record =
        handler ? handler->GetHelperObject<Requests::GDPRConsentRecord>() : nullptr;
    if (ZBCore::GDPRAccess* gdpr = ZBCore::Zezarude::GDPR()) {
        // Called even when there is no handler or no record, in which case the consent service
        // receives null.
        gdpr->SetConsentRecord(record);
    }
    Events::ServerEvents::SendGotPlayerEvent(player);
}

void PlayerHandler::SetPlayer(const PlayerServer::PlayerPtr& player) {
    // A null answer keeps the player that is already held.
    if (!player) return;
    m_player = player;
    if (!m_requestedAdvertisingIDThisBoot) RequestAdvertisingIdentifier();
}

// The answer itself is not used: granted or refused, the identifier is asked for again, even if
// SetPlayer has already done so.
void PlayerHandler::HandleIDFAReceived(bool) {
    RequestAdvertisingIdentifier();
}

void PlayerHandler::RequestAdvertisingIdentifier() {
    // Set before anything else, so SetPlayer makes no further request even when the platform
    // offers no identifier.
    m_requestedAdvertisingIDThisBoot = true;
    if (!m_platform.advertisingIdentifier) return;
    // The answer comes in a later frame: this handler may be gone by then.
    m_platform.advertisingIdentifier->Request(
        [this, alive = std::weak_ptr<const int>(m_alive)](const std::string& advertisingId, bool trackingEnabled,
                                                          const std::string& error) {
            if (!alive.expired()) GotAdvertisingIdentifier(advertisingId, trackingEnabled, error);
        });
}

void PlayerHandler::GotAdvertisingIdentifier(const std::string& advertisingId, bool, const std::string& error) {
    // "No identifier" is no identifier to hash.
    if (!error.empty() && advertisingId.empty()) return;
    // Upper-casing first makes the hash independent of the letter case: "ab-12" and "AB-12" give
    // the same one.
    const std::string hash = ZBCore::HashUtils::CalculateMD5Hash(UpperCase(advertisingId));
    if (m_player) {
        // An unchanged hash ends everything here, analytics included. An identifier of zeros is
        // not sent to the player's record but is still reported to analytics below, as is one that
        // arrives while there is no player.
        if (m_player->advertisingID == hash) return;
        if (!IsAllZeros(advertisingId)) m_playerServer->UpdatePlayerAdvertisingID(m_player->objectID, hash);
    }
    if (ZBCore::AnalyticsAccess* analytics = ZBCore::Zezarude::Analytics()) {
        analytics->SendEvent("hashed_ad_id", "hashed_ad_id", Engine::Json::Value(hash));
        analytics->AddEvent(ZBAnalytics::AdvertisingIDSchema(hash));
    }
}

void PlayerHandler::GotNotificationToken(const std::string& token) {
    // The update needs the player's objectID, and a token equal to the stored one causes no
    // request.
    if (!m_player || m_player->pushNotificationToken == token) return;
    m_playerServer->UpdatePlayerNotificationToken(m_player->objectID, token);
}

void PlayerHandler::UpdatePlayerSegments(const Engine::Json::Object& extraData) {
    const Engine::Json::Value* segments = extraData.Find("segment_ids");
    const Engine::Json::Array* list = segments ? segments->AsArray() : nullptr;
    if (!list) return;
    // Reached only when the data holds an array under that key; otherwise the earlier ids stay.
    // The new list replaces the old one, so an empty array clears it, and ["a", 5, "b"] leaves "a"
    // and "b".
    m_segmentIDs.clear();
    for (const Engine::Json::Value& id : *list) {
        if (const std::string* text = id.AsString()) m_segmentIDs.push_back(*text);
    }
}

}  // namespace ZBServer::Player
