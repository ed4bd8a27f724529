/*
 * Keeps the data folder and the consent callback until Initialise builds the provider from them;
 * before that, pauses are ignored and Provider() returns null.
 */
#pragma once
// Creates the install-attribution provider and passes the application's pauses on.

#include <filesystem>
#include <functional>
#include <memory>

#include "services/attribution/ProviderBase.h"

namespace ZBAttribution::Attribution {

class AttributionManager {
public:
    AttributionManager(std::filesystem::path dataFolder, std::function<bool()> canTrack)
        : m_dataFolder(std::move(dataFolder)), m_canTrack(std::move(canTrack)) {}

    void Initialise() { CreateAttributionProvider(); }
    void DoOnApplicationPause(bool pause) {
        if (m_provider) m_provider->DoOnApplicationPause(pause);
    }
    // The manager keeps ownership: the pointer is good until the manager is destroyed or
    // Initialise runs again.
    ProviderBase* Provider() const { return m_provider.get(); }

private:
    void CreateAttributionProvider();

    std::filesystem::path m_dataFolder;
    std::function<bool()> m_canTrack;
    std::unique_ptr<ProviderBase> m_provider;
};

}  // namespace ZBAttribution::Attribution
