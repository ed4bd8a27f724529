#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>
#include <vector>

#include "engine/log/Log.h"

namespace Engine {
namespace {

// -1: detect, 0: forced off, 1: forced on.
std::atomic<int> s_override{-1};

std::vector<Reachability::InterfaceFacts> ReadInterfaces() {
    std::vector<Reachability::InterfaceFacts> result;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        Log::Warning("NET", "Reachability: cannot list network interfaces; assuming no network");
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
    const auto interfaces = ReadInterfaces();
    return AnyUsable(interfaces);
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
