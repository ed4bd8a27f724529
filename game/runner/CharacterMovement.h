#pragma once
// The base of characters that move through a stage: a state machine over States with
// the animation hooks, stepped every frame, and the character's animation player.
//
// Lifecycle:
//   creation (Awake)   SetupCharacterModel(), subscribe to GameStarted
//   first frame        register the states; request START, or RUN when the session
//                      is already running with its stage loaded
//   every frame        step the state machine
//   GameStarted        request RUN unless already running
//   destruction        the GameStarted subscription goes with the character
// A requested state is entered on the next frame's step (see StateMachine.h).
//
// Subclasses that override a hook call the base's version where its work is needed.

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/events/Subscription.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/config/ConfigParams.h"
#include "game/runner/StateMachine.h"

namespace ZBGameplay {

class CharacterMovement : public Engine::Component {
public:
    enum States : std::int32_t {
        START = 0,
        START_IDLE = 1,
        IDLE = 2,
        RUN = 3,
        LEVEL_COMPLETE = 4,
        COUNT = 5,
    };

    static constexpr const char* ANIM_IDLE = "Idle";
    static constexpr const char* ANIM_RUN = "Run";
    static constexpr const char* ANIM_RUNINTRO = "RunIntro";
    static constexpr const char* ANIM_INTROFACECAMERA = "IntroFaceCamera";
    static constexpr const char* ANIM_SPINSTART = "SpinStart";
    static constexpr const char* ANIM_CELEBRATE_GOOD = "Celebrate-Good";
    static constexpr const char* ANIM_CELEBRATE_BAD = "Celebrate-Bad";
    static constexpr const char* ANIM_HEAVEN = "Heaven";
    static constexpr const char* ANIM_HELL = "Hell";
    static constexpr float ANIM_CROSSFADE = 0.1f;  // seconds

    const StateMachine& GetStateMachine() const { return m_stateMachine; }
    bool IsState(States state) const { return m_stateMachine.IsState(state); }
    const Engine::Vector3& MovementDirection() const { return m_movementDirection; }
    Engine::Animator* GetAnimator() const { return m_animator.Get(); }

    // Hooks in slot order.
    // Shows the character's model and takes its animation player.
    virtual void SetupCharacterModel() = 0;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    // START: request START_IDLE.
    virtual void StartOnEnter();
    virtual void RunOnEnter();
    // Free movement by m_movementDirection (the runner moves along its path instead).
    virtual void RunOnUpdate();
    virtual void RunOnExit();
    virtual void LevelCompleteOnEnter();

    void FixedUpdate() override;

protected:
    friend void RegisterRunnerTypes();

    // Plays a state of the character's animation player, cross-fading over
    // `crossFade` seconds when it is above 0; `onFinished` runs when that play ends.
    // False (nothing played, no callback) without an animation player.
    bool PlayAnimation(std::string_view state, float crossFade = 0.0f, std::function<void()> onFinished = {});
    // The runner's tuning (construction defaults when no tuning asset exists).
    const PlayerControlSettings& Settings() const;
    const ConfigParams& Config() const;

    void GameplayEventsOnGameStarted();

    StateMachine m_stateMachine{COUNT};
    Engine::Ref<Engine::Rigidbody> m_rigidbody;
    Engine::Ref<Engine::Transform> m_visualRotator;
    // For the runner only x is used: the wanted sideways offset.
    Engine::Vector3 m_movementDirection{0.0f};
    Engine::Ref<Engine::Animator> m_animator;

private:
    void RegisterStates();

    const ConfigParams* m_config = nullptr;
    Engine::Subscription m_onGameStarted;
};

}  // namespace ZBGameplay
