/*
 * Runs the registration functions of the engine, core, server, start-up and game modules one after
 * another, in that fixed order. It keeps no state of its own and reports no result.
 */
#include "app/client/ContentTypes.h"

#include "backend/server/ServerTypes.h"
#include "core/CoreTypes.h"
#include "core/services/CoreServiceTypes.h"
#include "core/ui/CoreUITypes.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/cameras/CameraTypes.h"
#include "engine/paths/PathTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/timeline/TimelineTypes.h"
#include "engine/ui/UITypes.h"
#include "game/GameTypes.h"
#include "startup/Bootstrap.h"

namespace LifepathApp {

// Nothing here remembers an earlier call, so calling it twice runs every registration twice.
void RegisterContentTypes() {
    Engine::RegisterPathTypes();
    Engine::RegisterPhysicsTypes();
    Engine::RegisterUITypes();
    Engine::RegisterAnimationTypes();
    Engine::RegisterRenderTypes();
    Engine::RegisterCameraTypes();
    Engine::RegisterTimelineTypes();
    ZBCore::RegisterCoreTypes();
    ZBUserInterface::RegisterCoreUITypes();
    ZBCore::RegisterCoreServiceTypes();
    ZBServer::Server::RegisterServerTypes();
    ZBCore::RegisterStartupTypes();
    ZBGameplay::RegisterGameTypes();
}

}  // namespace LifepathApp
