/*
 * Initialise passes two gates before it touches the SDK, the consent callback and then the API key
 * read from the data folder; a refusal at either leaves m_sdk null, which is what Connected()
 * reports.
 */
#include "services/attribution/TenjinProvider.h"

#include "engine/log/Log.h"
#include "services/attribution/AttributionApiKey.h"

namespace ZBAttribution::Attribution {
namespace {
constexpr std::string_view kTag = "TenjinProvider";
}  // namespace

TenjinProvider::TenjinProvider(std::filesystem::path dataFolder, std::function<bool()> canTrack)
    : m_dataFolder(std::move(dataFolder)), m_canTrack(std::move(canTrack)) {}

void TenjinProvider::Initialise() {
    // An unset callback lets the start go ahead; only one that returns false blocks it.
    if (m_canTrack && !m_canTrack()) {
        Engine::Log::Info(kTag, "the player may not be tracked: attribution stays off");
        return;
    }
    const ApiKeyResult key = ReadApiKey(m_dataFolder);
    if (!key.key) {
        // No key is a deployment without attribution; a malformed one is a mistake.
        Engine::Log::Write(key.malformed ? Engine::LogLevel::Warning : Engine::LogLevel::Info, kTag, key.problem);
        return;
    }
    m_sdk = ZBSdk::TenjinSdk::getInstance(*key.key, m_dataFolder);
    m_sdk->Connect();
}

}  // namespace ZBAttribution::Attribution
