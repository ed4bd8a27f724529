#pragma once
// The back-end on this game's platforms: the world's haptics output (the desktop shakes
// the picture and rumbles a game controller; headless logs each pulse). Like a phone
// build it counts as supported only on a device with more than 1023 MB of memory, and
// when the output says it can vibrate. Each kind of pulse keeps its own strength.

#include "core/haptics/HapticsBase.h"

namespace Engine {
class World;
}

namespace ZBHaptics {

class HapticsPlatform final : public HapticsBase {
public:
    static constexpr int MIN_SUPPORTED_MEMORY_MB = 1024;

    explicit HapticsPlatform(Engine::World& world) : m_world(world) {}

    bool IsSupported() override;
    void Trigger(std::int32_t type) override;

private:
    Engine::World& m_world;
};

}  // namespace ZBHaptics
