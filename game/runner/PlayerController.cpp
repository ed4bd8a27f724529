/*
 * Drives the runner through a stage, from steering to the closing sequence. Drags change
 * m_movementDirection.x; while running, that value is bent aside near gates, handed to the spline
 * follower as the sideways offset, and the resulting motion turns the model, whose facing sets the
 * speed. Gates and collectibles feed m_jobs, which also supplies the job whose model is shown. The
 * finish trigger requests LEVEL_COMPLETE, whose entry starts a coroutine that waits for the
 * morality bar and then changes the model or plays the life's ending.
 */
#include "game/runner/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/MathUtils.h"
#include "engine/physics/Physics.h"
#include "engine/scene/LayerMask.h"
#include "engine/world/World.h"
#include "game/audio/GameSounds.h"
#include "game/cameras/CameraManager.h"
#include "game/collectibles/Collectible.h"
#include "game/config/Layers.h"
#include "game/config/Tags.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/gates/GateController.h"
#include "game/gates/GateGroupController.h"
#include "game/progress/GameProgressManager.h"
#include "game/questions/QuestionsManager.h"
#include "game/runner/PensionerCharacter.h"
#include "game/scenes/EndChunkController.h"
#include "game/steering/OffsetControl.h"
#include "game/steering/SwipeControl.h"
#include "game/timeline/LevelTimelineController.h"

namespace ZBGameplay {
namespace {

constexpr std::string_view kTag = "PlayerController";
// Vectors shorter than this count as zero, so they are neither normalised nor used as a facing.
constexpr float kStill = 1e-6f;

// Without a LevelManager the stage counts as BABY, so callers need no null check.
StageType CurrentStageType() {
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->currentStageType() : StageType::BABY;
}

}  // namespace

// ---- lifecycle

void PlayerController::Awake() {
    // Before the model is chosen from the saved job.
    PlayerMorality::AlignJobsWithStage(GameProgressManager::CurrentStage());
    // References that are already set are kept; the lookup on the runner's own object just fills
    // gaps. BindSteering in Start relies on the two controls found here.
    if (!m_splineController) m_splineController = GetComponent<PlayerSplineController>();
    if (!m_offsetControl) m_offsetControl = GetComponent<OffsetControl>();
    if (!m_swipeControl) m_swipeControl = GetComponent<SwipeControl>();
    CharacterMovement::Awake();
    m_haptics.emplace();
    m_onMoralityBarAnimFinished = GameplayEvents::MoralityBarAnimFinishedEvent.Add(
        this, &PlayerController::GameplayEventsOnMoralityBarAnimFinishedEvent);
    PlayerMorality::InitJobsHistoryList();
}

void PlayerController::Start() {
    CharacterMovement::Start();
    BindSteering();
    m_movementDirection = Engine::Vec3::Zero;
    const Engine::Transform& transform = GetTransform();
    m_lastPos = transform.Position() - transform.Forward();
    PlayerMorality::ResetSavedMorality();
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SetStartCameraSettings(*this);
}

void PlayerController::OnDestroy() {
    CharacterMovement::OnDestroy();
    if (Engine::GameObject* crack = m_spawnedHellCrack.Get()) Engine::Object::Destroy(crack);
}

// Leaves one control registered and enabled and the other one deregistered and disabled, so a drag
// cannot reach the runner twice. Either control may be absent; an error is logged just for the one
// that the mode needs.
void PlayerController::BindSteering() {
    OffsetControl* offset = m_offsetControl.Get();
    SwipeControl* swipe = m_swipeControl.Get();
    const bool swipeMode = m_controlMode == ControlMode::Swipe;
    if (offset) {
        if (swipeMode) {
            offset->DeregisterControllble();
        } else {
            offset->RegisterControllable(this);
        }
        offset->SetEnabled(!swipeMode);
    }
    if (swipe) {
        if (swipeMode) {
            swipe->RegisterControllable(this);
        } else {
            swipe->DeregisterControllble();
        }
        swipe->SetEnabled(swipeMode);
    }
    if ((swipeMode && !swipe) || (!swipeMode && !offset)) {
        Engine::Log::Error(kTag, "\"" + Name() + "\": no " + (swipeMode ? "SwipeControl" : "OffsetControl") +
                                     " for its control mode - the runner cannot be steered");
    }
}

void PlayerController::GameplayEventsOnMoralityBarAnimFinishedEvent() {
    // A flag rather than a direct call, because the event may arrive before LevelCompleteSequence
    // gets to its wait. The wait then passes at once.
    m_moralityBarFinished = true;
}

// ---- the character model

void PlayerController::SetupCharacterModel() {
    // A missing job gives an empty template reference, which ShowCharacterModel treats like a job
    // without a model: the placeholder is shown and false comes back.
    const JobNode* job = m_jobs.SetupCurrentJob();
    if (!ShowCharacterModel(job ? job->characterModel : Engine::TemplateRef{})) {
        Engine::Log::Error(kTag, "No character model specified, using default capsule");
    }
}

// Shows either the placeholder or the spawn point, depending on whether the template is valid. On
// failure m_animator is reset, so that PlayAnimation returns false instead of driving a model that
// is no longer in use. The caller must remove an earlier model first, as SwitchToNewJobModel does;
// this method just adds one.
bool PlayerController::ShowCharacterModel(const Engine::TemplateRef& model) {
    const bool hasModel = model.Valid();
    if (Engine::GameObject* placeholder = m_defaultModel.Get()) placeholder->SetActive(!hasModel);
    Engine::Transform* spawnPoint = m_modelSpawnPoint.Get();
    if (spawnPoint) spawnPoint->GetGameObject().SetActive(hasModel);
    if (!hasModel || !spawnPoint) {
        m_animator.Reset();
        return false;
    }
    Engine::GameObject* spawned = GetWorld().Instantiate(model, spawnPoint);
    if (!spawned) {
        m_animator.Reset();
        return false;
    }
    Engine::Transform& transform = spawned->GetTransform();
    // Puts the model exactly on the spawn point, whatever position, rotation or scale the instance
    // came with.
    transform.SetLocalPosition(Engine::Vec3::Zero);
    transform.SetLocalRotation(Engine::IdentityRotation());
    transform.SetLocalScale(Engine::Vec3::One);
    m_animator = spawned->GetComponentInChildren<Engine::Animator>(true);
    m_spawnedModel = spawned;
    return true;
}

void PlayerController::SwitchToNewJobModel(StageType stageType) {
    // The last stage of a life has no next model; PlayLifeCycleEnd handles its end.
    if (stageType == StageType::PENSIONER) return;
    const JobNode* next = m_jobs.NextJobNode();
    const Engine::TemplateRef nextJobModel = next ? next->characterModel : Engine::TemplateRef{};
    if (Engine::Transform* spawnPoint = m_modelSpawnPoint.Get()) {
        // Loops over a copy of the child list, so destroying a child cannot disturb the iteration.
        const std::vector<Engine::Transform*> children = spawnPoint->Children();
        for (Engine::Transform* child : children) Engine::Object::Destroy(&child->GetGameObject());
    }
    // The haptic pulse and the sound belong to a visible change, so they are skipped when no new
    // model could be shown.
    if (!ShowCharacterModel(nextJobModel)) return;
    if (m_haptics) m_haptics->PlayOnLevelCompleteCharChange();
    GameAudio::PlayEffect(GetWorld(), &GameSounds::NewJob);
}

// Returns null when the template is unset or cannot be created, so callers must accept a missing
// effect. configField is used just for the log text. With resetRotation false the instance keeps
// the rotation it was created with.
Engine::GameObject* PlayerController::SpawnUnderRunner(const Engine::TemplateRef& effect, const char* configField,
                                                       bool resetRotation) {
    if (!effect.Valid()) {
        Engine::Log::Error(kTag, std::string("the effect template ConfigParams.") + configField +
                                     " is not set or missing - no effect shown");
        return nullptr;
    }
    Engine::GameObject* spawned = GetWorld().Instantiate(effect, &GetTransform());
    if (!spawned) return nullptr;
    spawned->GetTransform().SetLocalPosition(Engine::Vec3::Zero);
    if (resetRotation) spawned->GetTransform().SetLocalRotation(Engine::IdentityRotation());
    return spawned;
}

// ---- running

bool PlayerController::CanUseInput() const {
    return m_stateMachine.IsState(RUN);
}

void PlayerController::ControlStart() {
    if (!CanUseInput()) return;
    // Offsets are measured from the start of a drag, so the reference goes back to zero for a new
    // one. m_movementDirection.x is left alone, and the runner stays in its lane between drags.
    m_lastOffset = Engine::Vector2(0.0f);
}

void PlayerController::ControlChanged(const Engine::Vector2& offset) {
    if (!CanUseInput()) return;
    const float limit = Settings().maxDistanceFromSpline;
    // Applies the change since the last call, with the sign reversed. With x = 0.5, a last offset
    // of 0.2 and a new one of -0.1, x becomes 0.5 + 0.2 + 0.1 = 0.8. Movement beyond the limit is
    // dropped, not saved up: at x = 2 with limit 2, going from -1 to -1.5 changes nothing, and
    // coming back to -1.3 gives 1.8 at once.
    m_movementDirection.x = std::clamp(m_movementDirection.x + m_lastOffset.x - offset.x, -limit, limit);
    m_lastOffset = offset;
}

// Nothing to undo: the offset reached by the drag stays in force.
void PlayerController::ControlStop() {}

void PlayerController::RunOnEnter() {
    // The controller's RunIntro leads into the running loop.
    PlayAnimation(ANIM_RUNINTRO, ANIM_CROSSFADE, [this] {
        // The intro can end after the runner has left RUN, and the running loop must not start
        // over the animation of a later state.
        if (CanUseInput()) PlayAnimation(ANIM_RUN, ANIM_CROSSFADE);
    });
    // Makes the first frame's delta cover this run alone, not a move made before it.
    m_lastPos = GetTransform().Position();
}

void PlayerController::RunOnUpdate() {
    // The order matters. The offset goes to the follower first, the facing is worked out from the
    // position against m_lastPos, and the speed then uses that new facing. m_lastPos is
    // overwritten last, because the facing step still needs the old value. The base version is not
    // called, since it would move the transform by itself.
    UpdateSidewaysOffset();
    const Engine::Vector3 position = GetTransform().Position();
    UpdateModelFacing(position);
    UpdateSpeed();
    m_lastPos = position;
}

void PlayerController::RunOnExit() {
    // The speed is refreshed only in RunOnUpdate, so without this the last running value would
    // stay set on the follower.
    if (PlayerSplineController* follower = m_splineController.Get()) follower->SetSpeed(0.0f);
}

float PlayerController::DistanceToGateAhead() const {
    return DistanceToGateAhead(GATE_CAST_DISTANCE);
}

// Sweeps a sphere from the runner along its forward axis. Trigger colliders are included because
// gates are noticed through OnTriggerEnter. No hit gives infinity, which fails any "closer than"
// test without a special case.
float PlayerController::DistanceToGateAhead(float reach) const {
    // Layers are never renamed: once the name resolves, the mask stays.
    if (m_gateMask == 0) m_gateMask = Engine::LayerMask::GetMask({Layers::GATE});
    const std::uint32_t gates = m_gateMask;
    const Engine::Transform& transform = GetTransform();
    const std::optional<Engine::RaycastHit> hit =
        Engine::Physics::Of(GetWorld())
            .SphereCast(transform.Position(), GATE_CAST_RADIUS, transform.Forward(), reach, gates,
                        Engine::QueryTriggerInteraction::Collide);
    return hit ? hit->distance : std::numeric_limits<float>::infinity();
}

// Blends from the current offset towards the chosen side as the gate comes nearer. At the full
// push distance t is 1 and offsetRadius comes back unchanged; at distance 0 the result is side *
// 2. Because both the target and the blend grow, the push gets stronger late: with offsetRadius
// 0.1 and side 1, t = 0.5 gives 0.55 and t = 0.25 gives 1.15.
float PlayerController::GatePushedOffset(float distance, float offsetRadius, float side) {
    const float t = std::clamp(distance / GATE_PUSH_DISTANCE, 0.0f, 1.0f);
    return Engine::Lerp(offsetRadius, side * 2.0f * (1.0f - t), 1.0f - t);
}

void PlayerController::UpdateSidewaysOffset() {
    PlayerSplineController* follower = m_splineController.Get();
    if (!follower) return;
    const float radius = follower->OffsetRadius();
    float x = m_movementDirection.x;
    // Only a runner heading for the middle between two gates is pushed, so the cast is
    // made for it alone. It reaches no further than the push distance: the nearest hit
    // within it is the one the full look-ahead would find.
    if (std::fabs(radius) < GATE_MIDDLE_RADIUS) {
        const float distance = DistanceToGateAhead(GATE_PUSH_DISTANCE);
        if (std::fabs(distance) < GATE_PUSH_DISTANCE) {
            // Commit to the side the player leans to.
            float side = x > 0.0f ? 1.0f : -1.0f;
            // A runner with no lean gets a random side, as staying in the middle would lead
            // between the gates. Writing x back below carries the choice into the next frame, so
            // the toss ends once x has left zero.
            if (Engine::Approximately(x, 0.0f)) side = GetWorld().Random().Range(0, 2) == 0 ? -1.0f : 1.0f;
            x = GatePushedOffset(distance, radius, side);
            // Later drags continue from the pushed offset; otherwise the old value would pull the
            // runner back to the middle.
            m_movementDirection.x = x;
        }
    }
    follower->SetOffsetRadius(x);
}

void PlayerController::UpdateModelFacing(const Engine::Vector3& position) {
    Engine::Transform* model = m_modelSpawnPoint.Get();
    if (!model) return;
    const PlayerControlSettings& settings = Settings();
    const Engine::Vector3 delta = position - m_lastPos;
    // Scaling x exaggerates the turn, and dropping y keeps the model upright. With rotationPower
    // 3, a delta of x 0.1 and z 0.4 becomes (0.3, 0, 0.4), which normalises to (0.6, 0, 0.8).
    Engine::Vector3 target{settings.rotationPower * delta.x, 0.0f, delta.z};
    const float targetLength = glm::length(target);
    target = targetLength > kStill ? target / targetLength : Engine::Vec3::Zero;
    const bool still = glm::length(delta) < kStill;
    const float rate = (still ? settings.lerpToTrackForwardSpeed : settings.lerpToMovementForwardSpeed) *
                       GetWorld().Time().DeltaTime();
    const Engine::Vector3 forward = Engine::Lerp(model->Forward(), target, rate);
    // Towards a zero target the vector only shrinks: the facing keeps its direction.
    if (glm::length(forward) > kStill) model->SetForward(forward);
}

// Slows the runner linearly with the sideways part of its facing, so modelForward must have unit
// length. Facing along z gives movementSpeed, facing fully along x gives minMovementSpeed. With 10
// and 6, an x of 0.5 or -0.5 gives 8.
float PlayerController::SpeedForFacing(const PlayerControlSettings& settings, const Engine::Vector3& modelForward) {
    return settings.movementSpeed - (settings.movementSpeed - settings.minMovementSpeed) * std::fabs(modelForward.x);
}

void PlayerController::UpdateSpeed() {
    PlayerSplineController* follower = m_splineController.Get();
    if (!follower) return;
    const Engine::Transform* model = m_modelSpawnPoint.Get();
    // Without a model spawn point the runner's own forward axis decides the speed.
    follower->SetSpeed(SpeedForFacing(Settings(), model ? model->Forward() : GetTransform().Forward()));
}

// ---- triggers

void PlayerController::OnTriggerEnter(Engine::Collider& other) {
    // Contacts count only while running, so nothing is scored once another state has been entered.
    if (!CanUseInput()) return;
    if (other.CompareTag(Tags::FINISH)) {
        m_stateMachine.SetState(LEVEL_COMPLETE);
        return;
    }
    if (other.CompareTag(Tags::GATE)) {
        GateController* gate = other.GetGameObject().GetComponent<GateController>();
        // A gate needs a group, since ApplyGate works on it, and one that was already triggered is
        // ignored so that it cannot score twice.
        if (gate && gate->group() && !gate->triggered()) {
            if (m_haptics) m_haptics->PlayOnGateChoice();
            // The signed value just picks the sound: weight 2 on a hell gate gives -2 and the bad
            // sound, while 0 counts as good. ApplyGate gets the unsigned pair of weight and side
            // instead.
            const float morality = gate->isHellGate() ? -gate->weight() : gate->weight();
            GameAudio::PlayEffect(GetWorld(), morality >= 0.0f ? &GameSounds::GateGood : &GameSounds::GateBad);
            gate->Open();
            // GateReachedEvent moves QuestionsManager on to the next question, so it is sent only
            // when ApplyGate reports success.
            if (m_jobs.ApplyGate(*gate->group(), gate->weight(), gate->isHellGate())) {
                GameplayEvents::SendGateReachedEvent();
            }
        }
        return;
    }
    if (other.CompareTag(Tags::CAM_TRANSITION_TRIGGER)) {
        GameplayEvents::SendCamTransitionTriggeredEvent();
        return;
    }
    if (other.CompareTag(Tags::SHOW_QUESTION)) {
        if (QuestionsManager* questions = QuestionsManager::Instance()) questions->TryShowNewQuestion();
        return;
    }
    // For collectibles the tag sits on the parent object, while the Collectible component is on
    // the collider's own object.
    const Engine::Transform* parent = other.GetTransform().Parent();
    if (parent && (parent->GetGameObject().CompareTag(Tags::GOOD_COLLECTIBLE) ||
                   parent->GetGameObject().CompareTag(Tags::BAD_COLLECTIBLE))) {
        Collectible* item = other.GetGameObject().GetComponent<Collectible>();
        // An item stays in the scene while it is being collected, so this check keeps a second
        // contact from adding its weight again.
        if (item && !item->IsCollecting()) {
            m_jobs.ApplyCollectible(item->Weight());
            item->Collect();
            if (m_haptics) m_haptics->PlayOnPickup();
            GameAudio::PlayEffect(GetWorld(), item->Weight() >= 0.0f ? &GameSounds::ItemGood : &GameSounds::ItemBad);
        }
        return;
    }
}

// ---- the end of the stage

void PlayerController::LevelCompleteOnEnter() {
    // LEVEL_COMPLETE is just passed through: its work is done on entry, and the runner goes on to
    // IDLE while the coroutine plays the rest.
    m_stateMachine.SetState(IDLE);
    const StageType stageType = CurrentStageType();  // before the counters advance
    // Comes before the sequence starts, because SwitchToNewJobModel later reads the next job from
    // m_jobs.
    m_jobs.TrySetNextJobNode();
    GameAudio::PlayEffect(GetWorld(), &GameSounds::StageComplete);
    GameManager* session = GameManager::Instance();
    if (session) session->ShowStageCompleteUI();
    // The finished stage's type is passed along, since asking for it after StageComplete would
    // give the new stage.
    StartCoroutine(LevelCompleteSequence(stageType));
    if (session) session->StageComplete();
}

Engine::Routine PlayerController::LevelCompleteSequence(StageType stageType) {
    co_await Engine::WaitForSeconds{Config().levelCompleteAnimDelay};
    // Checked after the fixed delay, so both conditions must hold before the character changes.
    co_await Engine::WaitUntil{[this] { return m_moralityBarFinished; }};

    if (stageType == StageType::PENSIONER) {
        PlayLifeCycleEnd();
        m_jobs.ResetJob();  // the next life starts at the initial job
        co_return;
    }

    const StageType nowCurrent = CurrentStageType();  // the counters have advanced
    const bool kid = nowCurrent == StageType::TEEN || nowCurrent == StageType::BABY;
    const VFXBlock& vfx = Config().vfx;
    SpawnUnderRunner(kid ? vfx.characterChangeKid : vfx.characterChange,
                     kid ? "vfx.characterChangeKid" : "vfx.characterChange", false);
    // Morality of exactly 0 gets the good celebration.
    const char* celebration = morality() < 0.0f ? ANIM_CELEBRATE_BAD : ANIM_CELEBRATE_GOOD;
    GameplayEvents::SendShowNewJobEvent();
    if (m_animator) {
        // The model is swapped when the spin ends. The celebration must follow the swap, because
        // SwitchToNewJobModel replaces m_animator and the new model has to play it.
        PlayAnimation(ANIM_SPINSTART, ANIM_CROSSFADE, [this, stageType, celebration] {
            SwitchToNewJobModel(stageType);
            PlayAnimation(celebration);
        });
    } else {
        // With no animator there is no spin whose end could trigger the swap, so it happens at
        // once.
        SwitchToNewJobModel(stageType);
    }
}

// Gives no value when there is no spawned model or it lacks a PensionerCharacter; the caller then
// decides. Both thresholds are inclusive. With -5 for hell and 5 for heaven, a morality of -5 ends
// in hell, 5 in heaven, and 3 on the side set on the model.
std::optional<bool> PlayerController::LifeEndsInHell() const {
    const Engine::GameObject* model = m_spawnedModel.Get();
    const PensionerCharacter* pensioner = model ? model->GetComponentInChildren<PensionerCharacter>(true) : nullptr;
    if (!pensioner) return std::nullopt;
    const ConfigParams& config = Config();
    if (morality() <= config.hellAnimThreshold) return true;
    if (morality() >= config.heavenAnimThreshold) return false;
    return pensioner->IsHellSide();
}

void PlayerController::PlayLifeCycleEnd() {
    std::optional<bool> endsInHell = LifeEndsInHell();
    if (!endsInHell) {
        // Still end the life, or the last level-complete screen would wait for ever.
        Engine::Log::Error(kTag,
                           "Character is null OR Pensioner doesn't have PensionerCharacter script attached - the life "
                           "ends by its morality alone");
        endsInHell = morality() < 0.0f;
    }
    const bool hell = *endsInHell;
    m_lifeEndedInHell = hell;
    GameAudio::PlayEffect(GetWorld(), hell ? &GameSounds::Hell : &GameSounds::Heaven);
    ShowEndingScene(hell);
    if (hell) m_spawnedHellCrack = SpawnUnderRunner(Config().hellCrackPrefab, "hellCrackPrefab", true);
    // The end of the animation raises the event that finishes the life. When nothing is played the
    // callback never runs, so the timed coroutine below has to raise it instead.
    const bool animated = PlayAnimation(hell ? ANIM_HELL : ANIM_HEAVEN, 0.0f,
                                        [] { GameplayEvents::SendLifeCycleSequenceFinishedEvent(); });
    if (!animated) {
        Engine::Log::Error(kTag, std::string("the pensioner model has no animator with a \"") +
                                     (hell ? ANIM_HELL : ANIM_HEAVEN) + "\" state - the ending finishes unanimated");
        StartCoroutine(FinishLifeCycleAfter(UNANIMATED_ENDING_SECONDS));
    }
}

// The end chunk, the timelines and the camera are optional here; a missing one is skipped and the
// ending still goes on.
void PlayerController::ShowEndingScene(bool hell) {
    Engine::World& world = GetWorld();
    if (EndChunkController* finish = world.FindObjectOfType<EndChunkController>())
        finish->ShowEnding(hell, GetTransform().Position());
    for (LevelTimelineController* mood : world.FindObjectsOfType<LevelTimelineController>()) mood->MoveToEnding(hell);
    // The finish camera follows the character up into the light or down into the crack.
    Engine::GameObject* model = m_spawnedModel.Get();
    if (CameraManager* cameras = CameraManager::Instance(); cameras && model) {
        cameras->SetLookAtCameraLvlComplete(&model->GetTransform());
    }
}

// Stands in for the animation's end callback, so listeners get the same event after a fixed wait.
Engine::Routine PlayerController::FinishLifeCycleAfter(float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    GameplayEvents::SendLifeCycleSequenceFinishedEvent();
}

}  // namespace ZBGameplay
