/*
 * Turns player operations into request-builder calls and hands each answer to the delegate with
 * its first hit already picked out. Create and get use the Server passed in, while updates are
 * queued through the facade's server group. Each callback given to a builder captures this and is
 * wrapped in WhileAlive. The delegate is held by reference, so it has to outlive this object.
 */
#include "backend/player/PlayerServer.h"

#include "backend/documents/types/Player.h"
#include "backend/requests/PlayersRequest.h"
#include "backend/response/ResponseObjectHandler.h"
#include "engine/log/Log.h"
#include "engine/platform/CrashReporter.h"

namespace ZBServer::Player {
namespace {

constexpr std::string_view kTag = "PlayerServer";

// A null handler gives a null player, so the delegate's PlayerCreated and HandlePlayer have to
// cope with null.
std::shared_ptr<Requests::Player> FirstHit(const PlayerServer::HandlerPtr& handler) {
    return handler ? handler->GetHitFromIndex<Requests::Player>(0) : nullptr;
}

}  // namespace

PlayerServer::PlayerServer(IDelegate& delegate, std::function<std::string()> languageCode,
                           Engine::CrashReporter* crashReporter)
    : BaseServer("ZBServer.Player.PlayerServer"),
      m_delegate(delegate),
      m_languageCode(std::move(languageCode)),
      m_crashReporter(crashReporter) {}

// The language is read at each call, and without a language function the locale is sent as an
// empty string. PlayerCreated is reached only after NewUserCreatedInterupt has found a player id
// and a creation key in the answer; if either is missing, ReportCreateFailure runs instead.
void PlayerServer::CreatePlayer(ZBServer::Server::Server& server, const std::optional<Engine::Json::Object>& abGroups) {
    const std::string locale = m_languageCode ? m_languageCode() : std::string();
    Requests::PlayersRequest::CreateUser(
        server, locale, WhileAlive([this](const Engine::Json::Object& error) { ReportCreateFailure(error); }),
        WhileAlive([this](const HandlerPtr& handler) { m_delegate.PlayerCreated(FirstHit(handler)); }), {}, abGroups);
}

void PlayerServer::ReportCreateFailure(const Engine::Json::Object& error) {
    const Engine::Json::Value* code = error.Find("code");
    const Engine::Json::Value* status = error.Find("status");
    // -2 stands for an error without an integer code, which keeps it apart from the -1 that
    // NewUserCreatedInterupt reports. An empty error object gives "NewPlayerError code: -2,
    // status: none".
    const std::int32_t codeValue = code && code->Get<std::int32_t>() ? *code->Get<std::int32_t>() : -2;
    const std::string statusText = status && status->AsString() ? *status->AsString() : std::string("none");
    const std::string line = "NewPlayerError code: " + std::to_string(codeValue) + ", status: " + statusText;
    Engine::Log::Warning(kTag, line);
    if (m_crashReporter) {
        m_crashReporter->Log(line);
        m_crashReporter->RecordNonFatal("NewPlayerError", statusText);
    }
    // The delegate hears of the failure whether or not there is a crash reporter, but gets none of
    // its details.
    m_delegate.Error();
}

void PlayerServer::GetPlayer(ZBServer::Server::Server& server, const std::string& playerID) {
    Requests::UsersOptions options;
    // The id is sent as an argument here and also names the object in the URI through the second
    // parameter of GetUsers.
    options.m_playerIDs = {playerID};
    options.requestGroupId = GetRequestGroup();
    Requests::PlayersRequest::GetUsers(server, playerID, options,
                                       WhileAlive([this](const Engine::Json::Object&) { m_delegate.Error(); }),
                                       WhileAlive([this](const HandlerPtr& handler) { HandleAnswer(handler); }), {});
}

void PlayerServer::HandleAnswer(const HandlerPtr& handler) {
    m_delegate.HandlePlayer(FirstHit(handler), handler);
}

// The options are taken by value so that the request group can be set on them here. Without a
// server group neither callback runs, and the empty key that UpdateUser then returns is dropped.
void PlayerServer::SendUpdate(const std::string& playerID, Requests::UpdateOptions options) {
    options.requestGroupId = GetRequestGroup();
    Requests::PlayersRequest::UpdateUser(playerID, options,
                                         WhileAlive([this](const Engine::Json::Object&) { m_delegate.Error(); }),
                                         WhileAlive([this](const HandlerPtr& handler) { HandleAnswer(handler); }), {});
}

// An empty country code is left out of the arguments, yet the call is still queued.
void PlayerServer::UpdatePlayer(const std::string& playerID, const std::string& countryCode) {
    Requests::UpdateOptions options;
    options.m_countryCode = countryCode;
    SendUpdate(playerID, std::move(options));
}

void PlayerServer::UpdatePlayerAdvertisingID(const std::string& playerID, const std::string& advertisingID) {
    Requests::UpdateOptions options;
    options.m_advertisingID = advertisingID;
    SendUpdate(playerID, std::move(options));
}

void PlayerServer::UpdatePlayerVendorID(const std::string& playerID, const std::string& vendorID) {
    Requests::UpdateOptions options;
    options.m_vendorID = vendorID;
    SendUpdate(playerID, std::move(options));
}

void PlayerServer::UpdatePlayerNotificationToken(const std::string& playerID, const std::string& token) {
    Requests::UpdateOptions options;
    options.m_notificationToken = token;
    SendUpdate(playerID, std::move(options));
}

// A null acquisition is sent as an empty object.
void PlayerServer::UpdateAcquisition(const std::string& playerID, std::shared_ptr<Requests::Acquisition> acquisition) {
    Requests::UpdatePlayerAcquisitionDataOptions options;
    options.m_playerID = playerID;
    options.m_acquisition = std::move(acquisition);
    options.requestGroupId = GetRequestGroup();
    Requests::PlayersRequest::UpdatePlayerAcquisitionData(options, {}, {}, {});
}

}  // namespace ZBServer::Player
