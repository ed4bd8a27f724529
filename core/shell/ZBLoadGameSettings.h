#pragma once
// A loader that holds the loading screen until the remote game settings arrive
// (GameSettingsUpdated), or its wait runs out: 2.5 s on the first boot, later the
// settings' own loadGameSettings.timeoutOnSubsequentBoots (1 s without it). The wait
// counts real time, at most 1/30 s per frame, so a long first frame does not end it
// at once.

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace ZBCore {

class ZBLoadGameSettings : public Engine::Component {
public:
    static constexpr int TIME_WAIT_MS_FIRST_BOOT = 2500;
    static constexpr int TIME_WAIT_MS_OTHER_BOOT = 1000;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool IsWaiting() const { return m_waiting; }
    float TimeRemaining() const { return m_timeRemaining; }
    // True once the wait ended because the settings arrived.
    bool SettingsArrived() const { return m_settingsArrived; }

private:
    void OnSettingsUpdated();
    // `settingsArrived` tells the analytics record whether it ended by the settings.
    void Finish(bool settingsArrived);

    float m_timeRemaining = 0.0f;
    bool m_waiting = false;
    bool m_settingsArrived = false;
    Engine::Subscription m_onSettingsUpdated;
};

}  // namespace ZBCore
