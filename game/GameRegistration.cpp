/*
 * Gathers the registration of the game's content types behind one call, made of one function per
 * area, such as sounds, gates or cameras. Nothing is returned or kept here.
 */
#include "game/GameRegistration.h"

#include "game/analytics/Analytics.h"
#include "game/audio/GameSounds.h"
#include "game/cameras/CameraGameRegistration.h"
#include "game/collectibles/CollectibleRegistration.h"
#include "game/config/ConfigRegistration.h"
#include "game/flow/FlowRegistration.h"
#include "game/gates/GateRegistration.h"
#include "game/jobs/JobRegistration.h"
#include "game/meters/MeterRegistration.h"
#include "game/progress/ProgressRegistration.h"
#include "game/questions/QuestionsRegistration.h"
#include "game/runner/RunnerRegistration.h"
#include "game/scenes/SceneRegistration.h"
#include "game/screens/ScreenRegistration.h"
#include "game/steering/SteeringRegistration.h"
#include "game/timeline/TimelineGameRegistration.h"

namespace ZBGameplay {

// A new area joins by adding its call to this list; its types stay unknown to the engine until its
// own function has run.
void RegisterGameTypes() {
    // Covers the GameSounds record, the type GameAudio::PlayEffect asks the content library for.
    RegisterGameSoundTypes();
    RegisterConfigTypes();
    RegisterSceneTypes();
    RegisterProgressTypes();
    RegisterFlowTypes();
    RegisterJobTypes();
    RegisterQuestionsTypes();
    RegisterGateTypes();
    RegisterCollectibleTypes();
    RegisterSteeringTypes();
    RegisterRunnerTypes();
    RegisterMeterTypes();
    RegisterScreenTypes();
    RegisterTimelineGameTypes();
    // Also registers the engine's render and camera types, so they have no line of their own here.
    RegisterCameraGameTypes();
    RegisterAnalyticsTypes();
}

}  // namespace ZBGameplay
