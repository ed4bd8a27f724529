#pragma once
// The world system that delivers HTTP completions: once per frame, before pending
// starts, it runs the completions of the platform's HTTP client (Platform::http), so
// every completion lands on the main thread at a fixed point of the frame.

#include "engine/world/WorldSystem.h"

namespace Engine {

class HttpPump : public WorldSystem {
public:
    void EarlyUpdate(World& world) override;
};

}  // namespace Engine
