#pragma once
// Starts the attribution SDK: an instance for the deployment's API key, then
// Connect; the SDK reports the install on its own. Without a valid key, or while the
// consent verdict forbids tracking, nothing is started (logged once).

#include <filesystem>
#include <functional>
#include <memory>

#include "services/attribution/ProviderBase.h"
#include "services/sdk/TenjinSdk.h"

namespace ZBAttribution::Attribution {

class TenjinProvider : public ProviderBase {
public:
    TenjinProvider(std::filesystem::path dataFolder, std::function<bool()> canTrack);

    void Initialise() override;
    // No conversion-value reporter is ever created, so pauses change nothing.
    void DoOnApplicationPause(bool /*pause*/) override {}
    bool Connected() const { return m_sdk != nullptr; }
    ZBSdk::TenjinSdk* Sdk() const { return m_sdk.get(); }

private:
    std::filesystem::path m_dataFolder;
    std::function<bool()> m_canTrack;
    std::unique_ptr<ZBSdk::TenjinSdk> m_sdk;
};

}  // namespace ZBAttribution::Attribution
