/*
 * Tells the content system which types a gate pair template may hold and which of their fields it
 * can fill. The one function registers the engine and UI types the pair is built from, then the
 * two gate components.
 */
#include "game/gates/GateRegistration.h"

#include "core/ui/CoreUIRegistration.h"
#include "core/ui/UIAnimator.h"
#include "engine/animation/AnimationRegistration.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/RenderRegistration.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistration.h"
#include "game/gates/GateController.h"
#include "game/gates/GateGroupController.h"

namespace ZBGameplay {

void RegisterGateTypes() {
    // What the gate pair template is built from: frames, trigger colliders, answer
    // widgets and the disappear animation.
    Engine::RegisterPhysicsTypes();
    Engine::RegisterRenderTypes();
    Engine::RegisterUITypes();
    Engine::RegisterAnimationTypes();
    ZBUserInterface::RegisterCoreUITypes();
    Engine::RegisterComponent<GateController>("GateController")
        .Field("m_background", &GateController::m_background)
        .Field("m_vfx", &GateController::m_vfx)
        .Field("m_displayIcon", &GateController::m_displayIcon)
        .Field("m_displayText", &GateController::m_displayText)
        .Field("m_animator", &GateController::m_animator)
        .Field("m_goodColor", &GateController::m_goodColor)
        .Field("m_hellColor", &GateController::m_hellColor);
    // Both references are private, so these member pointers compile only because
    // GateGroupController declares this function a friend. m_groupTriggered is not listed, so
    // content has no field for it and it begins false.
    Engine::RegisterComponent<GateGroupController>("GateGroupController")
        .Field("m_leftGate", &GateGroupController::m_leftGate)
        .Field("m_rightGate", &GateGroupController::m_rightGate);
}

}  // namespace ZBGameplay
