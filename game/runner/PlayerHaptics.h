#pragma once
// The runner's three vibration patterns, played through the core facade.

namespace ZBGameplay {

class PlayerHaptics {
public:
    // One light pulse.
    void PlayOnPickup() const;
    // One medium pulse.
    void PlayOnGateChoice() const;
    // Ten heavy pulses 0.15 s apart in scaled time.
    void PlayOnLevelCompleteCharChange() const;

    static constexpr int CHAR_CHANGE_BURST_COUNT = 10;
    static constexpr float CHAR_CHANGE_BURST_INTERVAL = 0.15f;
};

}  // namespace ZBGameplay
