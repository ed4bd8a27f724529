/*
 * Tells the engine's component registry which runner types exist and which of their fields content
 * can fill in by name. The path and steering types are registered first, because the runner's
 * types build on them: one inherits from PathFollower and another refers to the steering
 * components.
 */
#include "game/runner/RunnerRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/paths/PathRegistration.h"
#include "game/runner/PensionerCharacter.h"
#include "game/runner/PlayerController.h"
#include "game/runner/PlayerSplineController.h"
#include "game/steering/OffsetControl.h"
#include "game/steering/SteeringRegistration.h"
#include "game/steering/SwipeControl.h"

namespace ZBGameplay {

void RegisterRunnerTypes() {
    Engine::RegisterPathTypes();
    RegisterSteeringTypes();

    Engine::RegisterEnum<ControlMode>("ControlMode", {{"Offset", ControlMode::Offset}, {"Swipe", ControlMode::Swipe}});
    Engine::RegisterComponent<PlayerSplineController>("PlayerSplineController").Inherit<Engine::PathFollower>();
    Engine::RegisterComponent<PensionerCharacter>("PensionerCharacter")
        .Field("m_isHellSide", &PensionerCharacter::m_isHellSide);
    // The first two fields belong to the base class CharacterMovement and are listed here
    // directly. Members left out, such as m_spawnedModel and m_lastPos, are run-time state. The
    // private members are reachable through the friend declaration in PlayerController.
    Engine::RegisterComponent<PlayerController>("PlayerController")
        .Field("m_rigidbody", &CharacterMovement::m_rigidbody)
        .Field("m_visualRotator", &CharacterMovement::m_visualRotator)
        .Field("m_controlMode", &PlayerController::m_controlMode)
        .Field("m_offsetControl", &PlayerController::m_offsetControl)
        .Field("m_swipeControl", &PlayerController::m_swipeControl)
        .Field("m_splineController", &PlayerController::m_splineController)
        .Field("m_camLookTarget", &PlayerController::m_camLookTarget)
        .Field("m_modelSpawnPoint", &PlayerController::m_modelSpawnPoint)
        .Field("m_defaultModel", &PlayerController::m_defaultModel);
}

}  // namespace ZBGameplay
