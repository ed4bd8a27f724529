/*
 * Records connect calls through a log that the instance owns. Destroying the instance destroys
 * that log, which first handles its waiting lines.
 */
#include "services/sdk/TenjinSdk.h"

#include <chrono>

namespace ZBSdk {

// Each call builds a new instance with its own log and worker thread, owned by the caller.
std::unique_ptr<TenjinSdk> TenjinSdk::getInstance(const std::string& /*apiKey*/,
                                                  const std::filesystem::path& dataFolder) {
    return std::unique_ptr<TenjinSdk>(
        new TenjinSdk(dataFolder));  // NOLINT(cppcoreguidelines-owning-memory): private constructor
}

void TenjinSdk::Connect() {
    Engine::Json::Object line;
    line.Set("call", "connect");
    // Milliseconds since the system clock's epoch, so one second after it is stored as 1000.
    line.Set("time_ms", static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                      std::chrono::system_clock::now().time_since_epoch())
                                                      .count()));
    m_log.Append(std::move(line));
}

}  // namespace ZBSdk
