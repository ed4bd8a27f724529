/*
 * Shows the sound, music and haptics switches and turns presses into service changes, analytics
 * events, animations and button sounds. Start reads the current state from the services found
 * through the registry and sets the switches without sliding them. A press reads the state again,
 * writes its opposite and slides the switch, so the services hold the state and the pop-up keeps
 * no copy. The support button builds a mail link from localised texts and the player id.
 */
#include "core/ui/PopUpSettings.h"

#include <fmt/format.h>

#include "core/registry/Zezarude.h"
#include "core/ui/UIAnimator.h"
#include "core/ui/UISounds.h"
#include "core/utils/CompositeFormat.h"
#include "engine/log/Log.h"
#include "engine/net/Reachability.h"
#include "engine/net/UrlEscape.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"

namespace ZBUserInterface {
namespace {
constexpr std::string_view kTag = "PopUpSettings";

bool SoundEnabled() {
    const ZBCore::AudioAccess* audio = ZBCore::Zezarude::Audio();
    return audio && audio->SFXEnabled();
}

bool MusicEnabled() {
    const ZBCore::AudioAccess* audio = ZBCore::Zezarude::Audio();
    return audio && audio->MusicEnabled();
}

// Without a localisation service the result is an empty string, so callers can build their texts
// without a null check.
std::string Localised(const std::string& key) {
    const ZBCore::LocalisationAccess* texts = ZBCore::Zezarude::Localisation();
    return texts ? texts->GetLocalisedString(key) : std::string();
}

// Reports the state that was asked for; it is not read back from the service.
void SendToggleEvent(const char* eventName, bool on) {
    if (ZBCore::AnalyticsAccess* analytics = ZBCore::Zezarude::Analytics()) {
        analytics->SendEvent(eventName, "status", on ? "on" : "off");
    }
}

void ShowSwitch(UIAnimator* toggle, bool on) {
    if (toggle) toggle->PlayAnimation(on ? PopUpSettings::ANIM_ON : PopUpSettings::ANIM_OFF);
}

void SlideSwitch(UIAnimator* toggle, bool on) {
    if (toggle) toggle->PlayAnimation(on ? PopUpSettings::ANIM_SLIDEON : PopUpSettings::ANIM_SLIDEOFF);
}

void PlayForState(bool on) {
    if (on) {
        UISounds::PlayButtonPositive();
    } else {
        UISounds::PlayButtonNegative();
    }
}
}  // namespace

void PopUpSettings::Start() {
    ShowSwitch(m_soundToggle.Get(), SoundEnabled());
    ShowSwitch(m_musicToggle.Get(), MusicEnabled());
    const ZBCore::HapticsAccess* haptics = ZBCore::Zezarude::Haptics();
    const bool hapticsSupported = haptics && haptics->GetSupported();
    // PlayAnimation does nothing on an object that is inactive in the hierarchy, so the group is
    // switched on before a switch under it is set.
    if (Engine::GameObject* group = m_hapticToggleGroup.Get()) group->SetActive(hapticsSupported);
    // hapticsSupported is true only when the service exists, which is why haptics is used here
    // without another null check.
    if (hapticsSupported) ShowSwitch(m_hapticToggle.Get(), haptics->GetEnabled());
    ConfigureFeedback();
    ConfigurePrivacyPolicy();
    if (ZBCore::AnalyticsAccess* analytics = ZBCore::Zezarude::Analytics()) analytics->SendEvent("settings_pressed");
    UISounds::PlayButtonPositive();
}

void PopUpSettings::OnSoundTogglePressed() {
    // The target is worked out once, before the write. Reading the state again after SetSFXEnabled
    // would give the new value, and the event, slide and sound would then show the opposite.
    const bool on = !SoundEnabled();
    if (ZBCore::AudioAccess* audio = ZBCore::Zezarude::Audio()) audio->SetSFXEnabled(on);
    SendToggleEvent("sound_toggled", on);
    SlideSwitch(m_soundToggle.Get(), on);
    PlayForState(on);
}

void PopUpSettings::OnMusicTogglePressed() {
    const bool on = !MusicEnabled();
    if (ZBCore::AudioAccess* audio = ZBCore::Zezarude::Audio()) audio->SetMusicEnabled(on);
    SendToggleEvent("music_toggled", on);
    SlideSwitch(m_musicToggle.Get(), on);
    PlayForState(on);
}

void PopUpSettings::OnHapticTogglePressed() {
    ZBCore::HapticsAccess* haptics = ZBCore::Zezarude::Haptics();
    const bool on = !(haptics && haptics->GetEnabled());
    if (haptics) haptics->SetEnabled(on);
    SlideSwitch(m_hapticToggle.Get(), on);
    PlayForState(on);
    SendToggleEvent("haptic_toggled", on);
}

void PopUpSettings::OnClosePressed() {
    Close();
    UISounds::PlayButtonNegative();
}

// UrlEscape writes a space as "+", which is swapped for "%20" here: "a b" becomes "a+b" and then
// "a%20b". A plus sign typed in the text is already "%2B" by then, so it is not mistaken for a
// space.
std::string PopUpSettings::EscapeMailText(const std::string& text) {
    std::string escaped = Engine::UrlEscape(text);
    std::string out;
    // A lower bound: each replaced "+" grows from one character to three.
    out.reserve(escaped.size());
    for (const char c : escaped) {
        if (c == '+') {
            out += "%20";
        } else {
            out += c;
        }
    }
    return out;
}

std::string PopUpSettings::BuildSupportMailLink() {
    const ZBCore::ServerAccess* server = ZBCore::Zezarude::Server();
    const std::string playerId = server ? server->GetPlayerID() : std::string();
    // Escaping comes after formatting, so characters such as "&" in the game name or player id
    // cannot end the subject or body early.
    const std::string subject =
        ZBCore::CompositeFormat(Localised("SettingsScreen.EmailSubject"), {Localised("Generic.GameName")});
    const std::string body = ZBCore::CompositeFormat(Localised("SettingsScreen.EmailBody"), {playerId});
    return "mailto:" + Localised("SettingsScreen.EmailRecipient") + "?subject=" + EscapeMailText(subject) +
           "&body=" + EscapeMailText(body);
}

void PopUpSettings::OnEmailPressed() {
    if (Engine::Reachability::HasNetwork()) {
        Engine::UrlOpener::Of(GetWorld()).Open(BuildSupportMailLink());
        UISounds::PlayButtonPositive();
        return;
    }
    // Offline, no link is built; if there is no core service either, the press gives just the
    // negative sound.
    if (ZBCore::CoreAccess* core = ZBCore::Zezarude::Core()) core->ShowPopUpInfo({});
    UISounds::PlayButtonNegative();
}

void PopUpSettings::OnPrivacyPolicyPressed() {
    // The link is the game settings' gdpr.privacyPolicyLink; until remote settings exist there is none.
    Engine::Log::Info(kTag, "no game settings yet: there is no privacy policy link to open");
}

}  // namespace ZBUserInterface
