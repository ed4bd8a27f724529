/*
 * Sends the settings call under this server's own request group and passes whichever outcome
 * arrives to the delegate, logging a failure first.
 */
#include "settings/fetch/GameSettingsServer.h"

#include "engine/json/JsonText.h"
#include "engine/log/Log.h"
#include "settings/fetch/GameSettingsRequest.h"

namespace ZBServer::Requests {

GameSettingsServer::GameSettingsServer(IDelegate& delegate)
    : BaseServer("ZBServer.Requests.GameSettingsServer"), m_delegate(delegate) {}

bool GameSettingsServer::GetGameSettings(std::int32_t cacheTimeout) {
    BaseOptions options;
    options.cacheTimeOut = cacheTimeout;
    options.requestGroupId = GetRequestGroup();
    // The callbacks hold a bare `this` and the answer can arrive after this method has returned,
    // so each one is wrapped in WhileAlive.
    const std::string key = GameSettingsRequest::RequestGameSettings(
        options, WhileAlive([this](const Engine::Json::Object& error) {
            Engine::Log::Warning("GameSettingsServer", "the settings call failed (" + Engine::Json::Write(error) +
                                                           "); the current settings stay");
            m_delegate.GetGameSettingsFail();
        }),
        WhileAlive([this](const HandlerPtr& handler) { m_delegate.GetGameSettingsSuccess(handler); }),
        WhileAlive([this](const HandlerPtr& handler) { m_delegate.GetGameSettingsCache(handler); }));
    // On false no callback will follow, so the caller must not go on waiting for an outcome.
    return !key.empty();
}

}  // namespace ZBServer::Requests
