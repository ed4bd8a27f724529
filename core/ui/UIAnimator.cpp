/*
 * Plays named states on an Animator, reports when one finishes and can rework the local position
 * its clip writes. PlayAnimation records the requested state as incoming, with its callback, play
 * id and start position. TrackIncoming, run from LateUpdate, makes it the active state once the
 * animator reports it as current, then follows its clip time, applies the position rules and calls
 * the callback at the end. An unfinished active state can be resumed at its last clip time when
 * the object is enabled again.
 */
#include "core/ui/UIAnimator.h"

#include <fmt/format.h>

#include <cassert>
#include <utility>

#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimationNameHash.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/math/MathUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace ZBUserInterface {
namespace {
constexpr std::string_view kTag = "UIAnimator";
}  // namespace

// Computes the hash on first use, with -1 meaning not computed yet. Code that changes
// animationName has to set it back to -1, or the old state keeps being played and matched.
std::int32_t UIAnimState::NameHash() {
    if (animationNameHash == -1) animationNameHash = Engine::AnimationNameHash(animationName);
    return animationNameHash;
}

void UIAnimator::Awake() {
    // An animator that was already assigned is kept; it may sit on another object.
    if (!m_animator) m_animator = GetComponent<Engine::Animator>();
}

void UIAnimator::OnEnable() {
    Engine::Animator* animator = m_animator.Get();
    if (m_turnOnAnimatorOnEnable && animator && !animator->Enabled()) animator->SetEnabled(true);
    // The animator restarts its default states when it is enabled again; the active
    // state is resumed in the first LateUpdate, after every OnEnable on the object ran.
    m_resumePending = m_continueAnimationOnEnable && m_activeUIAnimState >= 0 && !m_activeAnimHasFinished;
}

// Returns the first match, so a later entry with the same name is never reached by name.
int UIAnimator::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < m_animStates.size(); ++i) {
        if (m_animStates[i].animationName == name) return static_cast<int>(i);
    }
    return -1;
}

// Each early return drops onFinished without calling it and leaves the state being tracked as it
// was. A successful play also replaces the callback of an earlier unfinished one, which is then
// not called.
void UIAnimator::PlayAnimation(const std::string& animationName, Action onFinished, float startTime,
                               bool checkIsPlayingFirst, float crossFade, int layer) {
    Engine::Animator* animator = m_animator.Get();
    if (checkIsPlayingFirst && animator && animator->GetCurrentAnimatorStateInfo(0).IsName(animationName)) return;
    if (!GetGameObject().ActiveInHierarchy()) return;
    const int index = IndexOf(animationName);
    if (index < 0) {
        Engine::Log::Warning(kTag, fmt::format("\"{}\" has no UI state \"{}\"; nothing plays", Name(), animationName));
        return;
    }
    if (!animator) {
        Engine::Log::Warning(kTag, fmt::format("\"{}\" has no Animator to play \"{}\"", Name(), animationName));
        return;
    }

    UIAnimState& state = m_animStates[static_cast<std::size_t>(index)];
    const bool played = crossFade > 0.0f ? animator->CrossFade(state.NameHash(), crossFade, layer, startTime)
                                         : animator->Play(state.NameHash(), layer, startTime);
    if (!played || !animator->Controller()) return;  // the animator logged why

    // Only the incoming index is set. m_activeUIAnimState keeps the earlier state until the
    // animator reports the new one, and m_animStarted stops that earlier state from being tracked
    // meanwhile.
    m_incomingUIAnimState = index;
    m_startPosition = GetTransform().LocalPosition();
    m_lastWrittenPosition = m_startPosition;
    m_isRelativePosition = state.isPositionRelative;
    m_isOverrideFirstPosition = state.overrideFirstPosition;
    m_animFinishedCallback = std::move(onFinished);
    m_layer = layer;
    // The id tells this play from another play of the same state, which the name hash alone could
    // not.
    m_playId = animator->Controller()->LastPlayId();
    m_animStarted = false;
    m_activeAnimHasFinished = false;
    // A play requested between OnEnable and LateUpdate wins over the pending resume.
    m_resumePending = false;

    if (m_useFirstFrameHack) {
        // Evaluates the new state without moving time, so it can become active and have its
        // position corrected within this call instead of at the next LateUpdate.
        animator->Advance(0.0f);
        TrackIncoming();
    }
}

void UIAnimator::LateUpdate() {
    if (m_resumePending) {
        m_resumePending = false;
        Engine::Animator* animator = m_animator.Get();
        if (animator && m_activeUIAnimState >= 0) {
            const float resumeAt = m_currentClipTime;
            UIAnimState& state = m_animStates[static_cast<std::size_t>(m_activeUIAnimState)];
            Action callback = std::move(m_animFinishedCallback);
            const Engine::Vector3 start = m_startPosition;
            // The already-playing check is off: a default state of the same name would otherwise
            // end the call before the saved time is applied.
            PlayAnimation(state.animationName, std::move(callback), resumeAt, false, 0.0f, m_layer);
            m_startPosition = start;  // offsets stay relative to where the state first began
        }
    }
    TrackIncoming();
}

// Works in two steps: promote the incoming state, then follow the active one. A state can do both
// in one call, so a very short one may start and finish in the same frame.
void UIAnimator::TrackIncoming() {
    Engine::Animator* animator = m_animator.Get();
    const Engine::AnimationController* controller = animator ? animator->Controller() : nullptr;
    if (!controller) return;
    const Engine::AnimatorStateInfo current = animator->GetCurrentAnimatorStateInfo(m_layer);

    if (m_incomingUIAnimState >= 0) {
        UIAnimState& incoming = m_animStates[static_cast<std::size_t>(m_incomingUIAnimState)];
        if (!controller->IsPlaying(m_playId)) {
            // Replaced before it ever became current: it never starts, so it never finishes.
            m_incomingUIAnimState = -1;
            m_animFinishedCallback = {};
        } else if (current.valid && current.nameHash == incoming.NameHash()) {
            m_activeUIAnimState = m_incomingUIAnimState;
            m_incomingUIAnimState = -1;
            m_animStarted = true;
            m_positionChannels = KeyedPositionChannels(incoming.NameHash());
        }
    }

    if (m_activeUIAnimState < 0 || !m_animStarted) return;
    UIAnimState& active = m_animStates[static_cast<std::size_t>(m_activeUIAnimState)];
    // The play id must match too, so the same state started again by someone else counts as having
    // left this play.
    const bool inState = current.valid && current.nameHash == active.NameHash() && controller->IsPlaying(m_playId);
    if (inState) m_currentClipTime = current.normalizedTime;

    // Comes before the finished check, so a state that has ended but is still current keeps its
    // position corrected.
    if (inState) ApplyPositionRules();
    if (m_activeAnimHasFinished) return;
    // Finishing means reaching the end of the clip or leaving the state early: a time of 0.98 goes
    // on, 1.02 finishes. Once started, a state cut short by the animator therefore still calls
    // back.
    if (!inState || current.normalizedTime >= 1.0f) {
        m_activeAnimHasFinished = true;
        const Action callback = std::move(m_animFinishedCallback);
        // Cleared before the call, because the callback may start another animation and store a
        // new callback that clearing afterwards would erase.
        m_animFinishedCallback = {};
        if (callback) callback();
    }
}

// Builds a mask of the position axes the state's clip keys on this object: bit 0 for x, 1 for y, 2
// for z. A track starting at channel 0 with two channels gives 1 + 2 = 3. Zero means there is no
// position to rework.
std::uint8_t UIAnimator::KeyedPositionChannels(std::int32_t stateHash) const {
    const Engine::Animator* animator = m_animator.Get();
    const Engine::AnimationController* controller = animator ? animator->Controller() : nullptr;
    if (!controller || m_layer < 0 || m_layer >= controller->LayerCount()) return 0;
    std::uint8_t channels = 0;
    for (const Engine::AnimationStateDefinition& state :
         controller->Definition().layers[static_cast<std::size_t>(m_layer)].states) {
        if (state.nameHash != stateHash || !state.clip) continue;
        for (const Engine::AnimationTrack& track : state.clip->tracks) {
            // An empty path is the animated object itself; tracks for its children are ignored.
            if (!track.Binding().path.empty() || track.Binding().property != Engine::AnimatedProperty::Position)
                continue;
            for (int c = track.FirstChannel(); c < track.FirstChannel() + track.ChannelCount() && c < 3; ++c) {
                channels = static_cast<std::uint8_t>(channels | (1u << c));
            }
        }
    }
    return channels;
}

void UIAnimator::ApplyPositionRules() {
    if ((!m_isRelativePosition && !m_isOverrideFirstPosition) || m_positionChannels == 0) return;
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 animated = transform.LocalPosition();
    // Only a position the animator wrote this frame is reworked; our own from last frame stays.
    if (animated == m_lastWrittenPosition) return;
    // Clip time passes 1 when a state loops or is held, and the clamp then keeps the blend at its
    // end.
    const float t = Engine::Clamp01(m_currentClipTime);
    Engine::Vector3 placed = animated;
    for (int c = 0; c < 3; ++c) {
        if ((m_positionChannels & (1u << c)) == 0) continue;
        float value = animated[c];
        // With a start of 100 and an animated value of 20, the relative rule gives 120. The
        // override rule then blends from the start, so at t = 0.5 the result is 110, and at t = 1
        // it is 120.
        if (m_isRelativePosition) value += m_startPosition[c];
        if (m_isOverrideFirstPosition) value = Engine::Lerp(m_startPosition[c], value, t);
        placed[c] = value;
    }
    transform.SetLocalPosition(placed);
    // Without this record, a frame in which the animator writes nothing would offset our own
    // result again, turning 120 into 220.
    m_lastWrittenPosition = placed;
}

bool UIAnimator::HasAnimationStateWithName(std::string_view stateName) const {
    return IndexOf(stateName) >= 0;
}

UIAnimState* UIAnimator::GetAnimStateFromAnimationName(std::string_view name) {
    const int index = IndexOf(name);
    return index < 0 ? nullptr : &m_animStates[static_cast<std::size_t>(index)];
}

// Fills in missing hashes as it searches, so later lookups just compare numbers.
UIAnimState* UIAnimator::GetAnimStateFromAnimationNameHash(std::int32_t hash) {
    for (UIAnimState& state : m_animStates) {
        if (state.NameHash() == hash) return &state;
    }
    return nullptr;
}

void UIAnimator::AddState(const std::string& name) {
    if (IndexOf(name) < 0) m_animStates.push_back(UIAnimState{name});
}

// Names the last state that became current, even after it has finished; a requested state that has
// not started yet is not reported.
std::string UIAnimator::GetCurrentAnim() const {
    return m_activeUIAnimState < 0 ? std::string()
                                   : m_animStates[static_cast<std::size_t>(m_activeUIAnimState)].animationName;
}

void UIAnimator::SetAnimator(Engine::Animator* animator) {
    m_animator = animator;
}

Engine::Animator* UIAnimator::GetAnimator() const {
    return m_animator.Get();
}

void UIAnimator::ChangeAnimaState(int index, const std::string& animationName) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_animStates.size()) {
        assert(false && "UIAnimator::ChangeAnimaState: index outside the state list");
        Engine::Log::Error(kTag, fmt::format("\"{}\": no UI state at index {}", Name(), index));
        return;
    }
    UIAnimState& state = m_animStates[static_cast<std::size_t>(index)];
    state.animationName = animationName;
    // Forces the hash to be computed from the new name. Renaming the state being played makes the
    // next tracking pass see it as left, which finishes it.
    state.animationNameHash = -1;
}

void UIAnimator::SetAnimatorSpeed(float speed) {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetSpeed(speed);
}

// Drops the callback without calling it, so stopping is not reported as finishing. The active
// index stays, and GetCurrentAnim still gives the last name.
void UIAnimator::StopAnimator() {
    if (Engine::Animator* animator = m_animator.Get()) animator->Stop();
    m_incomingUIAnimState = -1;
    m_animStarted = false;
    m_animFinishedCallback = {};
}

}  // namespace ZBUserInterface
