/*
 * Fills the engine's registries with the core UI's components, their fields and the actions that
 * UI elements can call. The engine's own UI and animation types and the localisation types are
 * registered first, then the types of this module. Each entry pairs a text name with a C++ type, a
 * member pointer or a method pointer. PopUpBase later looks up these component names to say which
 * component a template lacks.
 */
#include "core/ui/CoreUIRegistration.h"

#include "core/localisation/LocalisationRegistration.h"
#include "core/ui/HardwareBackButton.h"
#include "core/ui/PopUpForceConnection.h"
#include "core/ui/PopUpInfo.h"
#include "core/ui/PopUpSettings.h"
#include "core/ui/Screen.h"
#include "core/ui/SettingsButton.h"
#include "core/ui/UIAnimator.h"
#include "core/ui/ZembleCanvas.h"
#include "engine/animation/AnimationRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAction.h"
#include "engine/ui/UIRegistration.h"

namespace ZBUserInterface {

void RegisterCoreUITypes() {
    Engine::RegisterUITypes();
    Engine::RegisterAnimationTypes();
    ZBLocalisation::RegisterLocalisationTypes();  // the pop-ups localise their texts

    // The strings are the names content refers to and are independent of the C++ names. Renaming a
    // member breaks the build here, but a changed or misspelt string still compiles and only fails
    // to match the content.
    Engine::RegisterComponent<Screen>("Screen");
    Engine::RegisterUIAction<Screen>("OnBackPressed", &Screen::OnBackPressed);
    Engine::RegisterUIAction<Screen>("OnBlackClicked", &Screen::OnBlackClicked);

    // A record is a plain value with named fields, not a component that sits on an object. It is
    // registered ahead of UIAnimator, which holds the animation states.
    Engine::RegisterRecord<UIAnimState>("UIAnimState")
        .Field("animationName", &UIAnimState::animationName)
        .Field("isPositionRelative", &UIAnimState::isPositionRelative)
        .Field("overrideFirstPosition", &UIAnimState::overrideFirstPosition);
    Engine::RegisterComponent<UIAnimator>("UIAnimator")
        .Field("m_animStates", &UIAnimator::m_animStates)
        .Field("m_animator", &UIAnimator::m_animator)
        .Field("m_useFirstFrameHack", &UIAnimator::m_useFirstFrameHack)
        .Field("m_continueAnimationOnEnable", &UIAnimator::m_continueAnimationOnEnable)
        .Field("m_turnOnAnimatorOnEnable", &UIAnimator::m_turnOnAnimatorOnEnable);

    // Only actions are registered for PopUpBase: its constructor is protected, so it exists only
    // as part of a derived pop-up. The two differ in that OnClosedPopUpPressed also notes a close
    // type in the analytics record before closing.
    Engine::RegisterUIAction<PopUpBase>("Close", &PopUpBase::Close);
    Engine::RegisterUIAction<PopUpBase>("OnClosedPopUpPressed", &PopUpBase::OnClosedPopUpPressed);

    // A pop-up type without a registration can still be named when its component is missing, but
    // the log then shows the raw type name instead of this one.
    Engine::RegisterComponent<PopUpInfo>("PopUpInfo").Field("m_bodyText", &PopUpInfo::m_bodyText);

    // These fields are the references the settings pop-up gets from its template. A new member
    // that content should fill needs its own Field line here.
    Engine::RegisterComponent<PopUpSettings>("PopUpSettings")
        .Field("m_soundToggle", &PopUpSettings::m_soundToggle)
        .Field("m_musicToggle", &PopUpSettings::m_musicToggle)
        .Field("m_hapticToggleGroup", &PopUpSettings::m_hapticToggleGroup)
        .Field("m_hapticToggle", &PopUpSettings::m_hapticToggle)
        .Field("m_feedbackButton", &PopUpSettings::m_feedbackButton)
        .Field("m_privacyPolicyButton", &PopUpSettings::m_privacyPolicyButton);
    // Actions are bound per class and by name, so a handler that a button or toggle should call
    // has to be listed here even though it is already public.
    Engine::RegisterUIAction<PopUpSettings>("OnSoundTogglePressed", &PopUpSettings::OnSoundTogglePressed);
    Engine::RegisterUIAction<PopUpSettings>("OnMusicTogglePressed", &PopUpSettings::OnMusicTogglePressed);
    Engine::RegisterUIAction<PopUpSettings>("OnHapticTogglePressed", &PopUpSettings::OnHapticTogglePressed);
    Engine::RegisterUIAction<PopUpSettings>("OnClosePressed", &PopUpSettings::OnClosePressed);
    Engine::RegisterUIAction<PopUpSettings>("OnEmailPressed", &PopUpSettings::OnEmailPressed);
    Engine::RegisterUIAction<PopUpSettings>("OnPrivacyPolicyPressed", &PopUpSettings::OnPrivacyPolicyPressed);

    Engine::RegisterComponent<SettingsButton>("SettingsButton");
    Engine::RegisterUIAction<SettingsButton>("OnPress", &SettingsButton::OnPress);

    // This pop-up lives in ZBCore, unlike its neighbours, hence the qualified names.
    Engine::RegisterComponent<ZBCore::PopUpForceConnection>("PopUpForceConnection")
        .Field("m_autoCloseWhenConnection", &ZBCore::PopUpForceConnection::m_autoCloseWhenConnection);

    Engine::RegisterComponent<ZembleCanvas>("ZembleCanvas")
        .Field("m_canvas", &ZembleCanvas::m_canvas)
        .Field("m_backgroundImage", &ZembleCanvas::m_backgroundImage)
        .Field("m_bgSprite", &ZembleCanvas::m_bgSprite)
        .Field("m_useTopSafeArea", &ZembleCanvas::m_useTopSafeArea)
        .Field("m_useBottomSafeArea", &ZembleCanvas::m_useBottomSafeArea)
        .Field("m_simulateIphoneX", &ZembleCanvas::m_simulateIphoneX)
        .Field("m_rect", &ZembleCanvas::m_rect);

    // Has no fields or actions to register, since it only polls the keyboard in Update.
    Engine::RegisterComponent<HardwareBackButton>("HardwareBackButton");
}

}  // namespace ZBUserInterface
