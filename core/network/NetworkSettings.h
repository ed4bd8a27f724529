#pragma once
// What the connection check knows about the device's network: whether it can reach
// anything at all.

namespace ZBCore {

class NetworkSettings {
public:
    // True when the device has network reachability of any kind.
    bool HasReachability() const;
};

}  // namespace ZBCore
