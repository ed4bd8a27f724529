#pragma once
// Our layer over the outside attribution SDK: an instance per API key, and a connect
// call that is recorded as one JSON line in "tenjin_connect.jsonl" in the data folder
// (the key itself is never written: only the time of the call).

#include <filesystem>
#include <memory>
#include <string>

#include "services/sdk/JsonLinesLog.h"

namespace ZBSdk {

class TenjinSdk {
public:
    static constexpr std::string_view LOG_FILE = "tenjin_connect.jsonl";

    static std::unique_ptr<TenjinSdk> getInstance(const std::string& apiKey, const std::filesystem::path& dataFolder);
    void Connect();
    void WaitUntilWritten() { m_log.WaitUntilWritten(); }

private:
    explicit TenjinSdk(const std::filesystem::path& dataFolder) : m_log(dataFolder / LOG_FILE) {}
    JsonLinesLog m_log;
};

}  // namespace ZBSdk
