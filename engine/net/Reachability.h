#pragma once
// Whether the device has any network at all. On desktop: some interface other than
// loopback is up and has an address. A setting can force the answer (an offline
// switch for players, and tests that must see "no network").

#include <optional>
#include <span>
#include <string>

namespace Engine {

class Reachability {
public:
    // The forced answer when one is set, otherwise what the interfaces say (read again
    // at most once a second).
    static bool HasNetwork();
    // Forces HasNetwork() to `value`; std::nullopt returns to detection. Safe from any thread.
    static void SetOverride(std::optional<bool> value);
    static std::optional<bool> Override();

    // One network interface as the operating system reports it.
    struct InterfaceFacts {
        std::string name;
        bool up = false;
        bool running = false;
        bool loopback = false;
        bool hasInternetAddress = false;  // IPv4 or IPv6
    };
    // True when one of the interfaces could carry traffic off the device.
    static bool AnyUsable(std::span<const InterfaceFacts> interfaces);
};

// Forces an answer for the lifetime of the object and restores the previous one.
class ScopedReachabilityOverride {
public:
    explicit ScopedReachabilityOverride(bool value);
    ~ScopedReachabilityOverride();
    ScopedReachabilityOverride(const ScopedReachabilityOverride&) = delete;
    ScopedReachabilityOverride& operator=(const ScopedReachabilityOverride&) = delete;

private:
    std::optional<bool> m_previous;
};

}  // namespace Engine
