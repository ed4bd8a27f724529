#pragma once
// A thin player of named states of the engine Animator on the same object, for
// screens, pop-ups and widgets. It adds what UI code wants on top of the animator:
// a callback when the state finishes (once: at normalised time 1, or when the
// controller leaves the state), a "do nothing if already playing" check, and clips
// whose positions are offsets from where the object stood when the state began
// (for the position channels the clip keys; the others are left alone).
//
//   {"type": "UIAnimator", "m_animStates": [{"animationName": "Intro"}, {"animationName": "Outro"}]}
//   animator->PlayAnimation("Outro", [this] { Close(); });
//
// Only names listed in m_animStates play; an unknown name (or an object that is not
// active in the hierarchy) does nothing and never calls the callback. A callback
// whose play was replaced before it started is dropped, never called.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Animator;
}

namespace ZBUserInterface {

struct UIAnimState {
    std::string animationName;
    // The clip's local positions are offsets from the object's position at the start.
    bool isPositionRelative = false;
    // The object's local position is pulled from its start towards the clip's as the
    // state plays.
    bool overrideFirstPosition = false;
    // Hash of the name, computed on first use; -1 until then.
    std::int32_t animationNameHash = -1;

    std::int32_t NameHash();
};

class UIAnimator : public Engine::Component {
public:
    using Action = std::function<void()>;

    // `startTime` is a normalised time; `crossFade` > 0 fades in over that many seconds.
    void PlayAnimation(const std::string& animationName, Action onFinished = {}, float startTime = 0.0f,
                       bool checkIsPlayingFirst = false, float crossFade = 0.0f, int layer = 0);

    bool HasAnimationStateWithName(std::string_view stateName) const;
    // Null when there is no such state.
    UIAnimState* GetAnimStateFromAnimationName(std::string_view name);
    UIAnimState* GetAnimStateFromAnimationNameHash(std::int32_t hash);
    // Adds a state with that name unless one exists.
    void AddState(const std::string& name);
    const std::vector<UIAnimState>& GetAnimationList() const { return m_animStates; }
    // The name of the active state; empty when none.
    std::string GetCurrentAnim() const;
    void SetAnimator(Engine::Animator* animator);
    Engine::Animator* GetAnimator() const;
    // Renames the state at `index` (its hash is recomputed on next use).
    void ChangeAnimaState(int index, const std::string& animationName);
    void SetAnimatorSpeed(float speed);
    // Stops the animator; a pending finished callback is dropped.
    void StopAnimator();

    // True once the active state reached its end or was left.
    bool HasActiveAnimationFinished() const { return m_activeAnimHasFinished; }
    // Normalised time of the active state.
    float CurrentClipTime() const { return m_currentClipTime; }

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    // Editor data.
    std::vector<UIAnimState> m_animStates;
    Engine::Ref<Engine::Animator> m_animator;
    // Applies the state's first frame in the call that plays it, not a frame later.
    bool m_useFirstFrameHack = false;
    // On enable, resumes the active state where it was instead of leaving it stopped.
    bool m_continueAnimationOnEnable = false;
    // On enable, switches the animator component on when it was off.
    bool m_turnOnAnimatorOnEnable = false;

private:
    int IndexOf(std::string_view name) const;
    void TrackIncoming();
    void ApplyPositionRules();
    std::uint8_t KeyedPositionChannels(std::int32_t stateHash) const;

    Engine::Vector3 m_startPosition{0.0f};
    bool m_animStarted = false;
    Action m_animFinishedCallback;
    int m_activeUIAnimState = -1;    // index into m_animStates
    int m_incomingUIAnimState = -1;  // index into m_animStates
    bool m_activeAnimHasFinished = false;
    float m_currentClipTime = 0.0f;
    bool m_isOverrideFirstPosition = false;
    bool m_isRelativePosition = false;
    int m_layer = 0;
    std::uint64_t m_playId = 0;                   // the animator's play that we started
    Engine::Vector3 m_lastWrittenPosition{0.0f};  // to tell the animator's writes from ours
    bool m_resumePending = false;                 // m_continueAnimationOnEnable after an enable
    std::uint8_t m_positionChannels = 0;          // bit per local position channel the active clip keys
};

}  // namespace ZBUserInterface
