/*
 * Plays back the finished stage's morality on a bar and then reveals the newly unlocked job. Start
 * gathers what the rest depends on, hides the pip to be revealed, and launches two independent
 * coroutines, one for the replay and one for the haptics. The pip is chosen from the runner's
 * current morality and the path count of the job remembered at start, both when hiding and when
 * showing. It therefore stays the same pip as long as that morality does not change in between.
 */
#include "game/meters/LvlCompleteMoralityMeter.h"

#include "core/registry/Zemble.h"
#include "engine/math/MathUtils.h"
#include "game/config/ConfigParams.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/GameManager.h"
#include "game/meters/JobState.h"
#include "toolkit/motion/CoroutineUtils.h"

namespace ZBGameplay {

std::vector<float> LvlCompleteMoralityMeter::ReplayList(const std::vector<float>& moralityChanges) {
    // The leading 0 starts the replay from the middle and keeps the list from being empty. Changes
    // 0.2, 0, -0.5 give 0, 0.2, -0.5.
    std::vector<float> replay{0.0f};
    for (const float value : moralityChanges) {
        if (!Engine::Approximately(value, 0.0f)) replay.push_back(value);
    }
    return replay;
}

int LvlCompleteMoralityMeter::PipIndexFor(float morality, int numPaths) {
    const std::optional<MoralityType> side = MoralityJobPip::SideForMorality(morality, numPaths);
    // No side, as for a job without two or three paths, becomes -1, which the callers treat as no
    // pip.
    if (!side) return -1;
    switch (*side) {
        case MoralityType::NEGATIVE:
            return PIP_IDX_BAD;
        case MoralityType::NEUTRAL:
            return PIP_IDX_NEUTRAL;
        case MoralityType::POSITIVE:
            return PIP_IDX_GOOD;
    }
    return -1;
}

void LvlCompleteMoralityMeter::Start() {
    m_hapticsList = {ZBHaptics::HapticType::LIGHT, ZBHaptics::HapticType::MEDIUM, ZBHaptics::HapticType::HEAVY};
    // CursorX multiplies by this half width, so it is taken before the replay starts moving the
    // cursor.
    TakeMeterHalfWidth();
    const JobNode* node = JobState::RunnerCurrentJob();
    // Must be set before DoNewJobFlow, which counts this node's paths. Keeping the id fixes the
    // job for the whole screen; an empty id counts as 0 paths.
    m_currentNode = node ? node->ID() : std::string{};

    DoNewJobFlow();
    m_replayRoutine = StartCoroutine(ReplayMoralityChanges());
    m_hapticsRoutine = StartCoroutine(PlayHaptics());
}

void LvlCompleteMoralityMeter::DoNewJobFlow() {
    // The new job's icon waits under its placeholder until the replay ends.
    if (HasNewUnlockedJob()) HideSelectedJobPip();
    if (GetNumPaths() != 3 && PIP_IDX_NEUTRAL < static_cast<int>(m_jobPips.size()) && m_jobPips[PIP_IDX_NEUTRAL]) {
        m_jobPips[PIP_IDX_NEUTRAL]->HideAll();
    }
}

int LvlCompleteMoralityMeter::GetNumPaths() const {
    return JobState::NumPaths(JobState::FindJob(m_currentNode));
}

int LvlCompleteMoralityMeter::GetCurrentPipIdx() const {
    return PipIndexFor(JobState::RunnerMorality(), GetNumPaths());
}

void LvlCompleteMoralityMeter::ShowSelectedJobPip() {
    const int index = GetCurrentPipIdx();
    if (index < 0 || index >= static_cast<int>(m_jobPips.size()) || !m_jobPips[index]) return;
    MoralityJobPip& pip = *m_jobPips[index];
    pip.ShowPip();
    if (!pip.m_icon) return;
    Engine::Transform& icon = pip.m_icon->GetTransform();
    // Read before the scale is zeroed, as it is the size the pop-in has to end at.
    const Engine::Vector3 fullScale = icon.LocalScale();
    icon.SetLocalScale(Engine::Vector3(0.0f));
    StartCoroutine(
        CoroutineUtils::ScaleTo(icon, Engine::Vector3(0.0f), fullScale, PIP_POP_DURATION, ZBEase::Type::IN_OUT_BACK));
}

void LvlCompleteMoralityMeter::HideSelectedJobPip() {
    const int index = GetCurrentPipIdx();
    if (index < 0 || index >= static_cast<int>(m_jobPips.size()) || !m_jobPips[index]) return;
    m_jobPips[index]->HideJobPip();
}

float LvlCompleteMoralityMeter::CursorX(float moralPosition) const {
    // With a half width of 100 and a curve value of 0.8 at position 1, the cursor stops at 80.
    // Position 0 gives 0 whatever the curve says.
    return m_meterHalfWidth * (m_barScaleCurve.Evaluate(moralPosition) * moralPosition);
}

float LvlCompleteMoralityMeter::SlideDuration() const {
    return Timings().cursorLerpDuration;
}

bool LvlCompleteMoralityMeter::HasNewUnlockedJob() const {
    return GameManager::Exist() && !GameManager::Instance()->NewUnlockedJob().empty();
}

MoralityBarBlock LvlCompleteMoralityMeter::Timings() const {
    const ConfigParams* config = ConfigParams::Instance();
    // Without a config the block's own default values apply.
    return config ? config->moralityBar : MoralityBarBlock{};
}

Engine::Routine LvlCompleteMoralityMeter::ReplayMoralityChanges() {
    const std::vector<float> replay = ReplayList(JobState::MoralityChanges());
    const MoralityBarBlock timings = Timings();
    // ReplayList holds at least the 0, so the divisor is never zero. A displayDuration of 3 with
    // four values waits 0.75 seconds after each.
    const float stepDelay = timings.displayDuration / static_cast<float>(replay.size());
    for (const float value : replay) {
        UpdateMoralityMeter(value, true);
        co_await Engine::WaitForSeconds{stepDelay};
    }
    // The same condition that hid the pip at the start, asked again once the last value has had
    // its wait.
    if (HasNewUnlockedJob()) ShowSelectedJobPip();
    co_await Engine::WaitForSeconds{timings.sequenceCompleteDelay};

    for (const Engine::Ref<Engine::GameObject>& object : m_toHideObjects) {
        if (object) object->SetActive(false);
    }
    GameplayEvents::SendMoralityBarAnimFinishedEvent();
    co_await Engine::NextFrame{};
}

Engine::Routine LvlCompleteMoralityMeter::PlayHaptics() {
    const float delays[] = {BAR_HAPTICS_TRIGGER_1, BAR_HAPTICS_TRIGGER_2, BAR_HAPTICS_TRIGGER_3};
    std::size_t step = 0;
    for (const ZBHaptics::HapticType haptic : m_hapticsList) {
        // Each wait counts from the previous pulse, so the three come at about 1, 2 and 3 seconds.
        // The clamp lets a longer list reuse the last delay instead of reading past the array.
        co_await Engine::WaitForSeconds{delays[std::min(step++, std::size(delays) - 1)]};
        ZBCore::Zemble::TriggerHaptics(haptic);
    }
}

}  // namespace ZBGameplay
