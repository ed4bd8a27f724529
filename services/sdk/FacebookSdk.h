#pragma once
// Our layer over the outside social SDK: what it would forward (activating the app,
// app events) is appended to "facebook_app_events.jsonl" in the data folder, one
// JSON line each.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/json/JsonValue.h"
#include "services/sdk/JsonLinesLog.h"

namespace ZBSdk {

class FacebookSdk {
public:
    static constexpr std::string_view LOG_FILE = "facebook_app_events.jsonl";

    explicit FacebookSdk(const std::filesystem::path& dataFolder);

    void Init();
    bool IsInitialized() const { return m_initialized; }
    void ActivateApp();
    // No value to sum; `parameters` null: none.
    void LogAppEvent(const std::string& name, const std::optional<Engine::Json::Object>& parameters);
    void WaitUntilWritten() { m_log.WaitUntilWritten(); }

private:
    JsonLinesLog m_log;
    bool m_initialized = false;
};

}  // namespace ZBSdk
