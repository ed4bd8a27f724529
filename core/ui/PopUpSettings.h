#pragma once
// The settings pop-up: sound and haptics switches, a support e-mail and the privacy
// policy. The switches read and write the audio and haptics services through the
// registry (off and unsupported while those services are absent); each switch shows
// its state with the "On"/"Off" states of its UIAnimator and slides with
// "SlideOn"/"SlideOff" when pressed.
//
// Buttons bind the UI actions OnSoundTogglePressed, OnMusicTogglePressed, OnHapticTogglePressed,
// OnClosePressed, OnEmailPressed and OnPrivacyPolicyPressed.

#include <string>

#include "core/ui/PopUpBase.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace ZBUserInterface {

class UIAnimator;

class PopUpSettings : public PopUpBase {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Popups/PopUpSettings";
    static constexpr const char* ANIM_SLIDEON = "SlideOn";
    static constexpr const char* ANIM_SLIDEOFF = "SlideOff";
    static constexpr const char* ANIM_ON = "On";
    static constexpr const char* ANIM_OFF = "Off";

    void OnSoundTogglePressed();
    // The music switch, beside the effects (sound) one.
    void OnMusicTogglePressed();
    void OnHapticTogglePressed();
    // Closes, then plays the negative button sound once more.
    void OnClosePressed();
    // With any network: opens the support mail; without: shows the information pop-up.
    void OnEmailPressed();
    void OnPrivacyPolicyPressed();
    // Nothing to configure on this platform.
    void ConfigureFeedback() {}
    void ConfigurePrivacyPolicy() {}

    // "mailto:" + recipient + "?subject=" + escaped subject + "&body=" + escaped body:
    // the subject formatted with the game's name, the body with the player id.
    static std::string BuildSupportMailLink();
    // Form encoding with every "+" written as "%20", as mail clients expect.
    static std::string EscapeMailText(const std::string& text);

    void Start() override;

    Engine::Ref<UIAnimator> m_soundToggle;
    Engine::Ref<UIAnimator> m_musicToggle;
    Engine::Ref<Engine::GameObject> m_hapticToggleGroup;
    Engine::Ref<UIAnimator> m_hapticToggle;
    Engine::Ref<Engine::Button> m_feedbackButton;
    Engine::Ref<Engine::Button> m_privacyPolicyButton;
};

}  // namespace ZBUserInterface
