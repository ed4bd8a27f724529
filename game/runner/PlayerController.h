#pragma once
// The runner: walks the stage's stitched path through its follower while the player
// steers it sideways, reacts to the triggers it runs into, and at the finish plays the
// end-of-stage sequence. A new runner is spawned for every stage, so every stage starts
// in START with morality 0 and ends in IDLE.
//
// Each frame in RUN, in this order:
//   1. sideways offset: heading for the middle between two gates (a gate less than
//      GATE_PUSH_DISTANCE ahead and |offset radius| < 1), it is pushed to the side of
//      its wanted offset (a random side when that is about 0); the follower's offset
//      radius then takes the wanted offset
//   2. model facing: the model spawn point turns towards the direction of the last step
//   3. speed: movementSpeed - (movementSpeed - minMovementSpeed) x |model forward.x|
//   4. the position is remembered for the next frame
// Leaving RUN stops the follower.
//
// Triggers (only in RUN), by the other collider's tag, first match wins: "Finish"
// (request LEVEL_COMPLETE), "Gate", "CamTransitionTrigger" (CamTransitionTriggeredEvent),
// "ShowQuestion", then a parent tagged "GoodCollectible" or "BadCollectible".
//
// Entering LEVEL_COMPLETE: request IDLE, remember the stage type, choose and save the
// next job by the morality (PlayerMorality), show the level-complete screen, start the
// end-of-stage routine, complete the stage. The routine waits levelCompleteAnimDelay,
// then for the level-complete morality bar, then reveals the next job's model (or,
// after the last stage, heaven or hell, and the job goes back to the initial one).

#include <cstdint>
#include <optional>

#include "engine/math/MathTypes.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/config/StageType.h"
#include "game/jobs/JobNode.h"
#include "game/morality/PlayerMorality.h"
#include "game/runner/CharacterMovement.h"
#include "game/runner/PlayerHaptics.h"
#include "game/runner/PlayerSplineController.h"
#include "game/steering/IOffsetControllable.h"

namespace ZBGameplay {

class OffsetControl;
class SwipeControl;

enum class ControlMode : std::int32_t {
    Offset = 0,
    Swipe = 1,
};

class PlayerController : public CharacterMovement, public IOffsetControllable {
public:
    static constexpr float MIN_MORALITY = PlayerMorality::MIN_MORALITY;
    static constexpr float MAX_MORALITY = PlayerMorality::MAX_MORALITY;
    static constexpr float DOC_MORALITY_RANGE = PlayerMorality::DOC_MORALITY_RANGE;
    static constexpr float INVERSE_MORALITY_RANGE = PlayerMorality::INVERSE_MORALITY_RANGE;

    // The gate look-ahead: a sphere of GATE_CAST_RADIUS cast along the runner's forward
    // for at most GATE_CAST_DISTANCE against the layer "Gate"; gates nearer than
    // GATE_PUSH_DISTANCE push a runner heading between them to one side.
    static constexpr float GATE_CAST_RADIUS = 1.0f;
    static constexpr float GATE_CAST_DISTANCE = 100.0f;
    static constexpr float GATE_PUSH_DISTANCE = 3.0f;
    static constexpr float GATE_MIDDLE_RADIUS = 1.0f;

    // True only in RUN.
    bool CanUseInput() const;

    // Steering callbacks (ignored outside RUN): the wanted offset moves by the change of
    // the finger's x since the last callback, in the opposite sense, within
    // ±maxDistanceFromSpline.
    void ControlChanged(const Engine::Vector2& offset) override;
    void ControlStop() override;
    void ControlStart() override;

    // The morality and job progression of this stage (0 and the saved job at creation).
    float morality() const { return m_jobs.morality(); }
    // Clamped to [MIN_MORALITY, MAX_MORALITY]; records and announces nothing.
    void SetMorality(float value) { m_jobs.SetMorality(value); }
    static float ClampMoralValue(float value) { return PlayerMorality::ClampMoralValue(value); }
    const JobNode* CurrentJobNode() const { return m_jobs.CurrentJobNode(); }
    // The job chosen at the finish; null before and after the last stage.
    const JobNode* NextJobNode() const { return m_jobs.NextJobNode(); }
    const PlayerMorality& Jobs() const { return m_jobs; }

    ControlMode GetControlMode() const { return m_controlMode; }
    PlayerSplineController* SplineController() const { return m_splineController.Get(); }
    OffsetControl* GetOffsetControl() const { return m_offsetControl.Get(); }
    SwipeControl* GetSwipeControl() const { return m_swipeControl.Get(); }
    Engine::GameObject* DefaultModel() const { return m_defaultModel.Get(); }
    Engine::GameObject* SpawnedModel() const { return m_spawnedModel.Get(); }
    Engine::Transform* ModelSpawnPoint() const { return m_modelSpawnPoint.Get(); }
    const Engine::Vector2& LastOffset() const { return m_lastOffset; }
    bool MoralityBarFinished() const { return m_moralityBarFinished; }

    // Where the life ends after the last stage: in hell at or below hellAnimThreshold,
    // in heaven at or above heavenAnimThreshold, else on the pensioner model's side.
    // None while the model is not a pensioner's.
    std::optional<bool> LifeEndsInHell() const;
    // The side the ending was shown on, once the life has ended (also when the model
    // could not tell and the morality decided); none before.
    std::optional<bool> LifeEndedInHell() const { return m_lifeEndedInHell; }
    // How long an ending whose model cannot animate it still holds the screen.
    static constexpr float UNANIMATED_ENDING_SECONDS = 3.0f;

    // Distance to the nearest gate ahead (see GATE_CAST_*), or infinity.
    float DistanceToGateAhead() const;
    // The same within `reach` only (infinity beyond it).
    float DistanceToGateAhead(float reach) const;
    // The path speed for a model forward: movementSpeed - (movementSpeed -
    // minMovementSpeed) x |forward.x|.
    static float SpeedForFacing(const PlayerControlSettings& settings, const Engine::Vector3& modelForward);
    // The wanted offset after the gate push, for a gate `distance` ahead, the follower's
    // offset radius and the side (+1 or -1): with t = clamp(distance / 3, 0, 1),
    // lerp(offsetRadius, side x 2 x (1 - t), 1 - t). Applies only while |distance| <
    // GATE_PUSH_DISTANCE and |offsetRadius| < GATE_MIDDLE_RADIUS.
    static float GatePushedOffset(float distance, float offsetRadius, float side);

    // Handler of MoralityBarAnimFinishedEvent.
    void GameplayEventsOnMoralityBarAnimFinishedEvent();

    // CharacterMovement's hooks.
    void SetupCharacterModel() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RunOnEnter() override;
    void RunOnUpdate() override;
    void RunOnExit() override;
    void LevelCompleteOnEnter() override;

    void OnTriggerEnter(Engine::Collider& other) override;

private:
    friend void RegisterRunnerTypes();

    void BindSteering();
    void UpdateSidewaysOffset();
    void UpdateModelFacing(const Engine::Vector3& position);
    void UpdateSpeed();
    // Shows `model` under the spawn point (the default model when there is none) and
    // takes its animation player; answers whether a model was spawned.
    bool ShowCharacterModel(const Engine::TemplateRef& model);
    void SwitchToNewJobModel(StageType stageType);
    // Instantiates an effect under the runner at its local origin (and with no local
    // rotation when asked); null (logged, naming the ConfigParams field) when unset.
    Engine::GameObject* SpawnUnderRunner(const Engine::TemplateRef& effect, const char* configField,
                                         bool resetRotation);
    Engine::Routine LevelCompleteSequence(StageType stageType);
    // The heaven or hell ending; LifeCycleSequenceFinishedEvent follows when its
    // animation ends, or UNANIMATED_ENDING_SECONDS later for a model that cannot play it.
    void PlayLifeCycleEnd();
    // The finish platform's ending, the mood and the camera for the side the life ends on.
    void ShowEndingScene(bool hell);
    Engine::Routine FinishLifeCycleAfter(float seconds);

    ControlMode m_controlMode = ControlMode::Offset;
    Engine::Ref<OffsetControl> m_offsetControl;
    Engine::Ref<SwipeControl> m_swipeControl;
    Engine::Ref<PlayerSplineController> m_splineController;
    // The camera's look target on the runner; the cameras take it from here.
    Engine::Ref<Engine::GameObject> m_camLookTarget;
    Engine::Ref<Engine::Transform> m_modelSpawnPoint;
    Engine::Ref<Engine::GameObject> m_defaultModel;
    Engine::Vector2 m_lastOffset{0.0f};
    Engine::Ref<Engine::GameObject> m_spawnedModel;
    Engine::Ref<Engine::GameObject> m_spawnedHellCrack;
    Engine::Vector3 m_lastPos{0.0f};
    std::optional<PlayerHaptics> m_haptics;
    bool m_moralityBarFinished = false;
    std::optional<bool> m_lifeEndedInHell;
    Engine::Subscription m_onMoralityBarAnimFinished;
    // The mask of the layer "Gate", looked up on first use (0 until the name resolves).
    mutable std::uint32_t m_gateMask = 0;
    // m_morality, m_currentJobId, m_currentJobNode, m_nextJobNode and their bookkeeping.
    PlayerMorality m_jobs;
};

}  // namespace ZBGameplay
