#include "app/client/ContentTypes.h"

#include "core/CoreTypes.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/paths/PathTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/UITypes.h"
#include "game/GameTypes.h"
#include "startup/Bootstrap.h"

namespace LifepathApp {

void RegisterContentTypes() {
    Engine::RegisterPathTypes();
    Engine::RegisterPhysicsTypes();
    Engine::RegisterUITypes();
    Engine::RegisterAnimationTypes();
    ZBCore::RegisterCoreTypes();
    ZBCore::RegisterStartupTypes();
    ZBGameplay::RegisterGameTypes();
}

}  // namespace LifepathApp
