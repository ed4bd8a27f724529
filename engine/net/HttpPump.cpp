/*
 * Runs the finished calls' completions once per frame, and does nothing when the world's platform
 * or HTTP client is null.
 */
#include "engine/net/HttpPump.h"

#include "engine/net/HttpClient.h"
#include "engine/world/Platform.h"
#include "engine/world/World.h"

namespace Engine {

void HttpPump::EarlyUpdate(World& world) {
    Platform* platform = world.Platform();
    if (platform && platform->http) platform->http->Poll();
}

}  // namespace Engine
