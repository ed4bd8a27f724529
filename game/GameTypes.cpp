/*
 * Runs the registration functions of the game's areas one after another, from configuration to
 * cameras, each area declaring its function in its own header.
 */
#include "game/GameTypes.h"

#include "game/cameras/CameraGameTypes.h"
#include "game/collectibles/CollectibleTypes.h"
#include "game/config/ConfigTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/gates/GateTypes.h"
#include "game/jobs/JobTypes.h"
#include "game/meters/MeterTypes.h"
#include "game/progress/ProgressTypes.h"
#include "game/questions/QuestionsTypes.h"
#include "game/runner/RunnerTypes.h"
#include "game/scenes/SceneTypes.h"
#include "game/screens/ScreenTypes.h"
#include "game/steering/SteeringTypes.h"
#include "game/timeline/TimelineGameTypes.h"

namespace ZBGameplay {

// The sound record and the Analytics component are not covered by this list; they have register
// functions of their own, RegisterGameSoundTypes and RegisterAnalyticsTypes.
void RegisterGameTypes() {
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
    RegisterCameraGameTypes();
}

}  // namespace ZBGameplay
