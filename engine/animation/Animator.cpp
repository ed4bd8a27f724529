/*
 * Connects a running AnimationController to the scene objects it animates. Build creates the
 * runtime, Rebind resolves each binding to a target and a rest value, and ApplyPose evaluates
 * against those rest values and writes the result. Each Update goes through Advance, which moves
 * the runtime on, writes the pose and only then reports finished plays. The targets, rest values
 * and pose are parallel arrays indexed by the runtime's binding order, so they must be rebuilt
 * together whenever the runtime changes.
 */
#include "engine/animation/Animator.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/World.h"

namespace Engine {

namespace {

constexpr std::string_view kTag = "Animation";

std::string_view ComponentNeeded(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::AnchoredPosition:
        case AnimatedProperty::SizeDelta:
            return "RectTransform";
        case AnimatedProperty::Alpha:
            return "CanvasGroup";
        case AnimatedProperty::Color:
            return "Image or Text";
        default:
            return "Transform";
    }
}

}  // namespace

// Fills only the reference the property needs and returns whether it was found. Transform
// properties need no component lookup, so they always succeed.
bool Animator::Find(GameObject& object, AnimatedProperty property, Target& target) {
    target.object = Ref<GameObject>(&object);
    switch (property) {
        case AnimatedProperty::AnchoredPosition:
        case AnimatedProperty::SizeDelta:
            target.rect = Ref<RectTransform>(object.GetComponent<RectTransform>());
            target.valid = static_cast<bool>(target.rect);
            break;
        case AnimatedProperty::Alpha:
            target.group = Ref<CanvasGroup>(object.GetComponent<CanvasGroup>());
            target.valid = static_cast<bool>(target.group);
            break;
        case AnimatedProperty::Color:
            target.graphic = Ref<Graphic>(object.GetComponent<Graphic>());
            target.valid = static_cast<bool>(target.graphic);
            break;
        case AnimatedProperty::Position:
        case AnimatedProperty::Rotation:
        case AnimatedProperty::Scale:
            target.valid = true;
            break;
    }
    return target.valid;
}

// Needs a target that Find accepted: the references are used here without a check, which is why
// Rebind tests `valid` first. Unused channels are filled with 0.
Vector4 Animator::Read(const Target& target, AnimatedProperty property) {
    const Transform& transform = target.object->GetTransform();
    switch (property) {
        case AnimatedProperty::Position:
            return Vector4(transform.LocalPosition(), 0.0f);
        case AnimatedProperty::Rotation:
            return PoseValue(transform.LocalRotation());
        case AnimatedProperty::Scale:
            return Vector4(transform.LocalScale(), 0.0f);
        case AnimatedProperty::AnchoredPosition:
            return Vector4(target.rect->AnchoredPosition(), 0.0f, 0.0f);
        case AnimatedProperty::SizeDelta:
            return Vector4(target.rect->SizeDelta(), 0.0f, 0.0f);
        case AnimatedProperty::Alpha:
            return Vector4(target.group->Alpha(), 0.0f, 0.0f, 0.0f);
        case AnimatedProperty::Color:
            return target.graphic->GetColor();
    }
    return Vector4(0.0f);
}

void Animator::Write(const Target& target, AnimatedProperty property, const Vector4& value) {
    // Anything destroyed since binding is skipped.
    GameObject* object = target.object.Get();
    if (!object) return;
    Transform& transform = object->GetTransform();
    switch (property) {
        case AnimatedProperty::Position:
            transform.SetLocalPosition(Vector3(value));
            break;
        case AnimatedProperty::Rotation:
            transform.SetLocalRotation(PoseRotation(value));
            break;
        case AnimatedProperty::Scale:
            transform.SetLocalScale(Vector3(value));
            break;
        case AnimatedProperty::AnchoredPosition:
            if (RectTransform* rect = target.rect.Get()) rect->SetAnchoredPosition({value.x, value.y});
            break;
        case AnimatedProperty::SizeDelta:
            if (RectTransform* rect = target.rect.Get()) rect->SetSizeDelta({value.x, value.y});
            break;
        case AnimatedProperty::Alpha:
            if (CanvasGroup* group = target.group.Get()) group->SetAlpha(value.x);
            break;
        case AnimatedProperty::Color:
            if (Graphic* graphic = target.graphic.Get()) graphic->SetColor(value);
            break;
    }
}

void Animator::SetController(std::shared_ptr<const AnimationControllerDefinition> controller) {
    m_controller = std::move(controller);
    // Before Awake the controller is only stored, and Awake builds it; afterwards a new one takes
    // effect at once.
    if (m_awoken) Build();
}

void Animator::Build() {
    // Waiting callbacks are keyed by play ids of the old runtime, which mean nothing to the next
    // one, so they are dropped uncalled.
    m_callbacks.clear();
    m_runtime = m_controller ? std::make_unique<AnimationController>(m_controller) : nullptr;
    if (!m_runtime) {
        m_targets.clear();
        m_rest.clear();
        return;
    }
    // The order matters: the new runtime gets the stored speed, Rebind reads its bindings, and
    // ApplyPose needs the targets and rest values Rebind collected.
    m_runtime->SetSpeed(m_speed);
    Rebind();
    ApplyPose();  // the default states' first frame shows from the start
}

// Rest values are whatever the objects hold at this moment, so calling this in the middle of a
// clip makes the animated values the new rest.
void Animator::Rebind() {
    m_targets.clear();
    m_rest.clear();
    m_poseKept = false;  // new rest values
    if (!m_runtime) return;
    for (const AnimationBinding& binding : m_runtime->Bindings()) {
        Target target;
        GameObject* object = &GetGameObject();
        if (!binding.path.empty()) {
            Transform* found = GetTransform().Find(binding.path);
            object = found ? &found->GetGameObject() : nullptr;
        }
        // A missing child or component costs a warning and its own keys only; the other bindings
        // still animate.
        if (!object) {
            Log::Warning(kTag, fmt::format("Animator on \"{}\": no child \"{}\" for its {} keys", Name(), binding.path,
                                           ToString(binding.property)));
        } else if (!Find(*object, binding.property, target)) {
            Log::Warning(kTag, fmt::format("Animator on \"{}\": \"{}\" has no {} for its {} keys", Name(),
                                           binding.path.empty() ? Name() : binding.path,
                                           ComponentNeeded(binding.property), ToString(binding.property)));
        }
        // An entry is pushed even for a binding that found nothing. Skipping it would shift later
        // entries, and pose value i would land on the wrong object.
        m_rest.push_back(target.valid ? Read(target, binding.property) : Vector4(0.0f));
        m_targets.push_back(std::move(target));
    }
}

bool Animator::Ready(std::string_view action) const {
    if (m_runtime) return true;
    Log::Warning(kTag, fmt::format("Animator on \"{}\" has no controller: cannot {}", Name(), action));
    return false;
}

// Must run straight after the play it belongs to, because LastPlayId names the latest one. A
// failed play stores nothing, or its callback would be tied to an earlier play.
void Animator::Remember(bool played, std::function<void()> onFinished) {
    if (played && onFinished) m_callbacks.emplace_back(m_runtime->LastPlayId(), std::move(onFinished));
}

bool Animator::Play(std::string_view state, int layer, float normalizedTime, std::function<void()> onFinished) {
    if (!Ready(fmt::format("play \"{}\"", state))) return false;
    const bool played = m_runtime->Play(state, layer, normalizedTime);
    Remember(played, std::move(onFinished));
    return played;
}

// Same path as the overload by name, with the state looked up by its hash, as AnimationNameHash
// gives it.
bool Animator::Play(std::int32_t stateHash, int layer, float normalizedTime, std::function<void()> onFinished) {
    if (!Ready(fmt::format("play state #{}", stateHash))) return false;
    const bool played = m_runtime->Play(stateHash, layer, normalizedTime);
    Remember(played, std::move(onFinished));
    return played;
}

bool Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime,
                         std::function<void()> onFinished) {
    if (!Ready(fmt::format("fade to \"{}\"", state))) return false;
    const bool played = m_runtime->CrossFade(state, seconds, layer, normalizedTime);
    Remember(played, std::move(onFinished));
    return played;
}

bool Animator::CrossFade(std::int32_t stateHash, float seconds, int layer, float normalizedTime,
                         std::function<void()> onFinished) {
    if (!Ready(fmt::format("fade to state #{}", stateHash))) return false;
    const bool played = m_runtime->CrossFade(stateHash, seconds, layer, normalizedTime);
    Remember(played, std::move(onFinished));
    return played;
}

bool Animator::HasState(std::string_view state, int layer) const {
    return m_runtime && m_runtime->HasState(state, layer);
}

bool Animator::HasState(std::int32_t stateHash, int layer) const {
    return m_runtime && m_runtime->HasState(stateHash, layer);
}

// The callbacks are dropped without being called, since a stopped play does not reach its end.
void Animator::Stop() {
    if (m_runtime) m_runtime->Stop();
    m_callbacks.clear();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    // Without a controller the queries answer with a default info or false and log nothing, unlike
    // Play and CrossFade.
    return m_runtime ? m_runtime->CurrentStateInfo(layer) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    return m_runtime ? m_runtime->NextStateInfo(layer) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    return m_runtime && m_runtime->IsInTransition(layer);
}

void Animator::SetSpeed(float speed) {
    // Kept here as well as in the runtime, so that Build can pass it to the next controller.
    m_speed = speed;
    if (m_runtime) m_runtime->SetSpeed(speed);
}

// The pose is written before finishes are reported, so handlers see the final values of this step
// and may change them or start other states.
void Animator::Advance(float seconds) {
    if (!m_runtime) return;
    m_runtime->Update(seconds);
    ApplyPose();
    Deliver();
}

void Animator::ApplyPose() {
    // Held and idle states are most animators most of the time: their pose is kept and
    // written again (other code may have moved what it keys), not evaluated again.
    const auto& bindings = m_runtime->Bindings();
    // Evaluates again only after a Rebind or when the runtime's change counter has moved since the
    // kept pose.
    if (!m_poseKept || m_runtime->PoseChanges() != m_keptPoseChanges) {
        m_runtime->Evaluate(m_rest, m_pose);
        m_keptPoseChanges = m_runtime->PoseChanges();
        m_poseKept = true;
        m_written.clear();
        for (std::size_t i = 0; i < bindings.size(); ++i) {
            // Listing the bindings once per evaluation spares the write loop both tests on frames
            // that reuse the pose.
            if (m_pose.IsTouched(i) && m_targets[i].valid) m_written.push_back(i);
        }
    }
    for (const std::size_t i : m_written) Write(m_targets[i], bindings[i].property, m_pose.values[i]);
}

void Animator::Deliver() {
    // Waiting callbacks keep this going even when nothing finished, because the plays they belong
    // to may have been replaced and need the clean-up below.
    if (m_callbacks.empty() && !m_runtime->HasFinished()) return;  // most frames
    // The finishes are held in a local list, so handlers that start plays or replace the
    // controller cannot disturb the loop.
    const std::vector<AnimationStateFinished> finished = m_runtime->TakeFinished();
    for (const AnimationStateFinished& done : finished) {
        m_stateFinished.Raise(done);
        const auto callback = std::find_if(m_callbacks.begin(), m_callbacks.end(),
                                           [&](const auto& entry) { return entry.first == done.playId; });
        // A finish without a callback is normal: the event above has already reported it.
        if (callback == m_callbacks.end()) continue;
        // Moved out and erased before the call, because the callback may start a play that adds to
        // m_callbacks and invalidates the iterator. It also ensures that it runs only once.
        const std::function<void()> call = std::move(callback->second);
        m_callbacks.erase(callback);
        call();
    }
    // Plays replaced before their end never finish: their callbacks go.
    if (!m_runtime) {
        // A handler may have called SetController with null, which leaves no runtime to ask.
        m_callbacks.clear();
        return;
    }
    std::erase_if(m_callbacks, [&](const auto& entry) { return !m_runtime->IsPlaying(entry.first); });
}

// Sets the flag first, so that from here on SetController rebuilds immediately.
void Animator::Awake() {
    m_awoken = true;
    Build();
}

void Animator::OnEnable() {
    // The first enable has no disable before it, so the states Build started are left alone. On a
    // later one the reset abandons the running plays, and their callbacks go with them.
    if (m_wasDisabled && !m_keepStateOnDisable && m_runtime) {
        m_runtime->Reset();
        m_callbacks.clear();
    }
    m_wasDisabled = false;
}

void Animator::OnDisable() {
    m_wasDisabled = true;
}

void Animator::Update() {
    const Time& time = GetWorld().Time();
    // Only the clock is chosen here. The animator's speed is already in the runtime through
    // SetSpeed, so multiplying by it here would apply it twice.
    Advance(m_updateMode == AnimatorUpdateMode::UnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
}

}  // namespace Engine
