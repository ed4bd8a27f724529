/*
 * Turns each call into a JSON object and hands it to the log's worker, so callers do not wait for
 * the disk. Calls made before Init are dropped, not kept for later.
 */
#include "services/sdk/FacebookSdk.h"

namespace ZBSdk {

FacebookSdk::FacebookSdk(const std::filesystem::path& dataFolder) : m_log(dataFolder / LOG_FILE) {}

void FacebookSdk::Init() {
    m_initialized = true;
}

void FacebookSdk::ActivateApp() {
    if (!m_initialized) return;
    Engine::Json::Object line;
    line.Set("call", "activateApp");
    m_log.Append(std::move(line));
}

void FacebookSdk::LogAppEvent(const std::string& name, const std::optional<Engine::Json::Object>& parameters) {
    if (!m_initialized) return;
    Engine::Json::Object line;
    line.Reserve(3);
    line.Set("call", "logAppEvent");
    line.Set("event", name);
    // Without parameters the key is still set, with a default value, so each event line has the
    // same three keys.
    line.Set("parameters", parameters ? Engine::Json::Value(*parameters) : Engine::Json::Value());
    m_log.Append(std::move(line));
}

}  // namespace ZBSdk
