/*
 * Registers the content types of the whole program by calling each module's own function, engine
 * modules first and the game's last. GameHost::Start calls it before it makes the world and loads
 * the first scene.
 */
#include "app/client/ContentRegistration.h"

#include "backend/server/ServerRegistration.h"
#include "core/CoreRegistration.h"
#include "core/shell/ShellRegistration.h"
#include "core/ui/CoreUIRegistration.h"
#include "engine/animation/AnimationRegistration.h"
#include "engine/cameras/CameraRegistration.h"
#include "engine/paths/PathRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/RenderRegistration.h"
#include "engine/timeline/TimelineRegistration.h"
#include "engine/ui/UIRegistration.h"
#include "game/GameRegistration.h"
#include "startup/Bootstrap.h"

namespace LifepathApp {

// There is no guard against a second call: each call runs the whole list again. A module's
// registration function takes effect here only if it is in this list.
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
    ZBCore::RegisterShellTypes();
    ZBServer::Server::RegisterServerTypes();
    ZBCore::RegisterStartupTypes();
    ZBGameplay::RegisterGameTypes();
}

}  // namespace LifepathApp
