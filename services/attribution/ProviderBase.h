/*
 * Keeps starting a provider apart from constructing it, and leaves pause handling optional.
 */
#pragma once
// An install-attribution provider.

namespace ZBAttribution::Attribution {

class ProviderBase {
public:
    ProviderBase() = default;
    // Virtual because the manager destroys providers through a pointer to this base.
    virtual ~ProviderBase() = default;
    ProviderBase(const ProviderBase&) = delete;
    ProviderBase& operator=(const ProviderBase&) = delete;

    virtual void Initialise() = 0;
    virtual void DoOnApplicationPause(bool /*pause*/) {}
};

}  // namespace ZBAttribution::Attribution
