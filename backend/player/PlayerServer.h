#pragma once
// The player account's front end: builds the player calls and routes their answers to
// a delegate (the player handler). A failed create is reported to the crash reporter.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/requests/PlayerOptions.h"
#include "backend/server/BaseServer.h"
#include "engine/json/JsonValue.h"

namespace Engine {
class CrashReporter;
}

namespace ZBServer::Server {
class Server;
class ResponseObjectHandler;
}  // namespace ZBServer::Server

namespace ZBServer::Requests {
class Acquisition;
class Player;
}  // namespace ZBServer::Requests

namespace ZBServer::Player {

class PlayerServer : public Requests::BaseServer {
public:
    using PlayerPtr = std::shared_ptr<Requests::Player>;
    using HandlerPtr = std::shared_ptr<ZBServer::Server::ResponseObjectHandler>;

    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void HandlePlayer(const PlayerPtr& player, const HandlerPtr& handler) = 0;
        virtual void PlayerCreated(const PlayerPtr& player) = 0;
        virtual void Error() = 0;
    };

    // `languageCode` gives the device's language for the create call. The crash
    // reporter may be null (the report then goes to the log only).
    PlayerServer(IDelegate& delegate, std::function<std::string()> languageCode, Engine::CrashReporter* crashReporter);

    void CreatePlayer(ZBServer::Server::Server& server, const std::optional<Engine::Json::Object>& abGroups);
    void GetPlayer(ZBServer::Server::Server& server, const std::string& playerID);
    void UpdatePlayer(const std::string& playerID, const std::string& countryCode);
    void UpdatePlayerAdvertisingID(const std::string& playerID, const std::string& advertisingID);
    void UpdatePlayerVendorID(const std::string& playerID, const std::string& vendorID);
    void UpdatePlayerNotificationToken(const std::string& playerID, const std::string& token);
    // Success and failure are not reported.
    void UpdateAcquisition(const std::string& playerID, std::shared_ptr<Requests::Acquisition> acquisition);

private:
    void ReportCreateFailure(const Engine::Json::Object& error);
    // Answers of get and update calls: the first hit as the player.
    void HandleAnswer(const HandlerPtr& handler);
    void SendUpdate(const std::string& playerID, Requests::UpdateOptions options);

    IDelegate& m_delegate;
    std::function<std::string()> m_languageCode;
    Engine::CrashReporter* m_crashReporter;
};

}  // namespace ZBServer::Player
