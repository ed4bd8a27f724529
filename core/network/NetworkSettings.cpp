/*
 * Answers the reachability question by asking the engine afresh on each call.
 */
#include "core/network/NetworkSettings.h"

#include "engine/net/Reachability.h"

namespace ZBCore {

bool NetworkSettings::HasReachability() const {
    return Engine::Reachability::HasNetwork();
}

}  // namespace ZBCore
