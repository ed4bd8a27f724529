/*
 * Gives a stage character its common behaviour: tuning lookup, a state machine stepped from Update
 * and FixedUpdate, and a guarded way to play animations. Awake loads the tuning and then builds
 * the model; Start registers the states before it requests the first one. The states call virtual
 * hooks, so a subclass changes behaviour by overriding these and leaves the registration alone.
 */
#include "game/runner/CharacterMovement.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log/Log.h"
#include "engine/world/World.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/GameManager.h"

namespace ZBGameplay {
namespace {

constexpr std::string_view kTag = "CharacterMovement";

}  // namespace

const ConfigParams& CharacterMovement::Config() const {
    // Static, so the reference handed out stays valid after the call returns.
    static const ConfigParams defaults;  // read-only stand-in when no tuning asset exists
    return m_config ? *m_config : defaults;
}

const PlayerControlSettings& CharacterMovement::Settings() const {
    return Config().playerSettings;
}

void CharacterMovement::Awake() {
    m_config = ConfigParams::Instance();
    if (!m_config) {
        Engine::Log::Error(kTag, "\"" + Name() + "\": no ConfigParams asset found - using the default tuning");
    }
    // Runs after m_config is set, so an override can already read the tuning through Config().
    SetupCharacterModel();
    m_onGameStarted = GameplayEvents::GameStarted.Add(this, &CharacterMovement::GameplayEventsOnGameStarted);
}

void CharacterMovement::Start() {
    RegisterStates();
    // A character created while the session is already running has missed GameStarted, so it asks
    // for the session's state and goes straight to RUN.
    const bool sessionRunning =
        GameManager::Exist() && GameManager::Instance()->GameRunning() && GameManager::Instance()->LevelLoaded();
    m_stateMachine.SetState(sessionRunning ? RUN : START);
}

// The subscriptions go with the members; the hook stays for subclasses to extend.
void CharacterMovement::OnDestroy() {}

void CharacterMovement::Update() {
    m_stateMachine.Update(GetWorld().Time().DeltaTime());
}

void CharacterMovement::FixedUpdate() {
    m_stateMachine.FixedUpdate(GetWorld().Time().DeltaTime());
}

void CharacterMovement::RegisterStates() {
    m_stateMachine.RegisterState(START, [this] { StartOnEnter(); });
    m_stateMachine.RegisterState(START_IDLE, [this] { PlayAnimation(ANIM_INTROFACECAMERA); });
    m_stateMachine.RegisterState(IDLE, [this] { PlayAnimation(ANIM_IDLE, ANIM_CROSSFADE); });
    m_stateMachine.RegisterState(
        RUN, [this] { RunOnEnter(); }, [this] { RunOnUpdate(); }, [this] { RunOnExit(); });
    m_stateMachine.RegisterState(LEVEL_COMPLETE, [this] { LevelCompleteOnEnter(); });
}

void CharacterMovement::StartOnEnter() {
    m_stateMachine.SetState(START_IDLE);
}

void CharacterMovement::RunOnEnter() {}

void CharacterMovement::RunOnUpdate() {
    const PlayerControlSettings& settings = Settings();
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 step = m_movementDirection * settings.movementSpeed * GetWorld().Time().DeltaTime();
    Engine::Vector3 position = transform.Position() + step;
    // Clamps the world x itself, so the allowed band is centred on x = 0 and not on a path.
    position.x = std::clamp(position.x, -settings.maxDistanceFromSpline, settings.maxDistanceFromSpline);
    transform.SetPosition(position);

    const Engine::Vector3 heading{step.x, 0.0f, step.z};
    // Without a sideways or forward step the last facing stays; normalising a zero vector would
    // give no usable direction. The heading has no y part, which keeps the character upright.
    if (Engine::Transform* rotator = m_visualRotator.Get(); rotator && glm::length(heading) > 1e-6f) {
        rotator->SetForward(glm::normalize(heading));
    }
}

void CharacterMovement::RunOnExit() {}

void CharacterMovement::LevelCompleteOnEnter() {}

void CharacterMovement::GameplayEventsOnGameStarted() {
    if (!m_stateMachine.IsState(RUN)) m_stateMachine.SetState(RUN);
}

bool CharacterMovement::PlayAnimation(std::string_view state, float crossFade, std::function<void()> onFinished) {
    Engine::Animator* animator = m_animator.Get();
    if (!animator) return false;
    // A fade of 0 or less starts the state at once through Play. The callback is moved into just
    // one of the two calls, because this branch returns.
    if (crossFade > 0.0f) return animator->CrossFade(state, crossFade, 0, 0.0f, std::move(onFinished));
    return animator->Play(state, 0, 0.0f, std::move(onFinished));
}

}  // namespace ZBGameplay
