#pragma once
// Starts the outside SDKs on the game scene: asks the crash reporter whether it can
// run, initialises the social SDK and activates the app, and activates it again on
// every resume. The frame loop already runs at the 60 frames a second this asks for.

#include <memory>

#include "engine/scene/Component.h"

namespace ZBSdk {
class FacebookSdk;
}

namespace ZBGameplay {

class Analytics : public Engine::Component {
public:
    static constexpr int TARGET_FRAME_RATE = 60;

    Analytics();
    ~Analytics() override;
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    void Start() override;
    void OnApplicationPause(bool pause) override;
    bool Activated() const;

private:
    std::unique_ptr<ZBSdk::FacebookSdk> m_facebook;
};

void RegisterAnalyticsTypes();

}  // namespace ZBGameplay
