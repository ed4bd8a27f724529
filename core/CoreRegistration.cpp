/*
 * Ties the type names used in content to the core's component classes, and the field names to
 * their member pointers, so a scene or prefab described as text can create and fill them.
 * RegisterCoreTypes does this in one pass: the interface components and the platform listener
 * directly, the UI, shell and audio groups through their own functions, and the haptics component
 * last. No state is kept here; the results go into the engine's component registry.
 */
#include "core/CoreRegistration.h"

#include "core/audio/AudioRegistration.h"
#include "core/haptics/HapticsManager.h"
#include "core/interfaces/AdsInterface.h"
#include "core/interfaces/CoreInputInterface.h"
#include "core/interfaces/CoreUIInterface.h"
#include "core/interfaces/CrossPromotionInterface.h"
#include "core/interfaces/GameCoreInterface.h"
#include "core/interfaces/SaveDataInterface.h"
#include "core/platform/AppDelegateLoudspeaker.h"
#include "core/shell/ShellRegistration.h"
#include "core/ui/CoreUIRegistration.h"
#include "engine/content/ComponentRegistry.h"

namespace ZBCore {

// The quoted names are the contract with content. A class or member can be renamed in C++ as long
// as its string stays, but a changed string no longer matches the content that uses it.
void RegisterCoreTypes() {
    Engine::RegisterComponent<CoreUIInterface>("CoreUIInterface")
        .Field("m_prefabInfoPopUp", &CoreUIInterface::m_prefabInfoPopUp)
        .Field("m_prefabForceConnectionPopUp", &CoreUIInterface::m_prefabForceConnectionPopUp)
        .Field("m_prefabIDFA", &CoreUIInterface::m_prefabIDFA)
        .Field("m_prefabZembleIDFA", &CoreUIInterface::m_prefabZembleIDFA)
        .Field("m_canvas", &CoreUIInterface::m_canvas);
    Engine::RegisterComponent<CoreInputInterface>("CoreInputInterface")
        .Field("m_maxFingerCount", &CoreInputInterface::m_maxFingerCount)
        .Field("m_stopInputDuringAds", &CoreInputInterface::m_stopInputDuringAds)
        .Field("m_popUpsToStopInput", &CoreInputInterface::m_popUpsToStopInput);
    Engine::RegisterComponent<GameCoreInterface>("GameCoreInterface")
        .Field("m_loadingScreenPrefab", &GameCoreInterface::m_loadingScreenPrefab);
    Engine::RegisterComponent<AdsInterface>("AdsInterface")
        .Field("m_prefabRewardAdBlocker", &AdsInterface::m_prefabRewardAdBlocker)
        .Field("m_prefabInterstitialClear", &AdsInterface::m_prefabInterstitialClear);
    Engine::RegisterComponent<CrossPromotionInterface>("CrossPromotionInterface")
        .Field("m_prefabCrossPromotionAmbient", &CrossPromotionInterface::m_prefabCrossPromotionAmbient)
        .Field("m_prefabCrossPromotionInterstitial", &CrossPromotionInterface::m_prefabCrossPromotionInterstitial)
        .Field("m_prefabCrossPromotionBanner", &CrossPromotionInterface::m_prefabCrossPromotionBanner);
    // This type and the next are registered by name alone, so no field of theirs is bound here.
    Engine::RegisterComponent<SaveDataInterface>("SaveDataInterface");
    Engine::RegisterComponent<AppDelegateLoudspeaker>("AppDelegateLoudspeaker");
    // The core's screens, pop-ups and services, so the interfaces' templates build.
    ZBUserInterface::RegisterCoreUITypes();
    RegisterShellTypes();
    ZBAudio::RegisterAudioTypes();
    // The content name leaves out the namespace: content says HapticsManager, though the class
    // lives in ZBHaptics.
    Engine::RegisterComponent<ZBHaptics::HapticsManager>("HapticsManager");
}

}  // namespace ZBCore
