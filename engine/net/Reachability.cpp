#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/log/Log.h"

namespace Engine {
namespace {

// The machine's network is one for the whole process, and so is what is known of it.
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
// -1: detect, 0: forced off, 1: forced on.
std::atomic<int> s_override{-1};

// Listing the interfaces is a round trip to the kernel; callers ask every frame, so
// the detected answer is reused for a while.
constexpr std::chrono::milliseconds kDetectionLifetime{1000};
// Steady-clock milliseconds of the last detection (min: never), and its answer.
std::atomic<std::int64_t> s_detectedAt{std::numeric_limits<std::int64_t>::min()};
std::atomic<bool> s_detected{false};
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

std::int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::vector<Reachability::InterfaceFacts> ReadInterfaces() {
    std::vector<Reachability::InterfaceFacts> result;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        Log::Warning("Net", "Reachability: cannot list network interfaces; assuming no network");
        return result;
    }
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        Reachability::InterfaceFacts facts;
        facts.name = entry->ifa_name != nullptr ? entry->ifa_name : "";
        facts.up = (entry->ifa_flags & IFF_UP) != 0;
        facts.running = (entry->ifa_flags & IFF_RUNNING) != 0;
        facts.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        const int family = entry->ifa_addr != nullptr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        facts.hasInternetAddress = family == AF_INET || family == AF_INET6;
        result.push_back(std::move(facts));
    }
    freeifaddrs(list);
    return result;
}

}  // namespace

bool Reachability::HasNetwork() {
    const int forced = s_override.load();
    if (forced >= 0) return forced == 1;
    const std::int64_t now = NowMilliseconds();
    const std::int64_t detectedAt = s_detectedAt.load();
    if (detectedAt != std::numeric_limits<std::int64_t>::min() && now - detectedAt < kDetectionLifetime.count()) {
        return s_detected.load();
    }
    const auto interfaces = ReadInterfaces();
    const bool usable = AnyUsable(interfaces);
    s_detected.store(usable);
    s_detectedAt.store(now);
    return usable;
}

void Reachability::SetOverride(std::optional<bool> value) {
    s_override.store(value ? (*value ? 1 : 0) : -1);
}

std::optional<bool> Reachability::Override() {
    const int forced = s_override.load();
    if (forced < 0) return std::nullopt;
    return forced == 1;
}

bool Reachability::AnyUsable(std::span<const InterfaceFacts> interfaces) {
    for (const InterfaceFacts& facts : interfaces) {
        if (facts.up && facts.running && !facts.loopback && facts.hasInternetAddress) return true;
    }
    return false;
}

ScopedReachabilityOverride::ScopedReachabilityOverride(bool value) : m_previous(Reachability::Override()) {
    Reachability::SetOverride(value);
}

ScopedReachabilityOverride::~ScopedReachabilityOverride() {
    Reachability::SetOverride(m_previous);
}

}  // namespace Engine
