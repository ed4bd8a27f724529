#pragma once
// Clicks for every pressed UI control: after each frame's updates, when effects are on
// and the primary pointer went down on a control, plays the sound list's AutoButton
// as a one-shot on the effects channel, unless the control's object is tagged
// "DontTriggerAutoButtonSound".

#include <string_view>

#include "engine/scene/Component.h"

namespace ZBAudio {

class AudioAutoButton : public Engine::Component {
public:
    static constexpr std::string_view DONT_TRIGGER_AUTO_SOUND_TAG = "DontTriggerAutoButtonSound";

    void LateUpdate() override;
};

}  // namespace ZBAudio
