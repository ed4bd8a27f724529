#pragma once
// The morality bar of the level-complete screen. At start it replays the finished
// stage's morality ("MORALITY_CHANGES": 0 first, then every value not about 0): each
// value is slid to in cursorLerpDuration and followed by a wait of displayDuration /
// (number of values); then, if a job was unlocked, its pip pops in; after
// sequenceCompleteDelay the objects to hide go and MoralityBarAnimFinishedEvent is
// raised. Beside it three haptic pulses (light, medium, heavy) come a second apart.
// Timings are the moralityBar block of ConfigParams.
//
// Content: {"type": "LvlCompleteMoralityMeter", "m_positionIndicator": {...}, "m_moralityMeter": {...},
//           "m_jobPips": [{"ref": 5, "component": "MoralityJobPip"}, ...] (bad, neutral, good),
//           "m_barScaleCurve": [[-1, 0.8], [0, 1], [1, 0.8]] (keys, see CurveContent.h),
//           "m_toHideObjects": [{"ref": 9}], "m_neutralMoralityPip": {...}}

#include <cstdint>
#include <string>
#include <vector>

#include "core/haptics/HapticType.h"
#include "engine/math/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/config/ConfigBlocks.h"
#include "game/meters/MoralityBarBase.h"
#include "game/meters/MoralityJobPip.h"

namespace ZBGameplay {

class LvlCompleteMoralityMeter : public MoralityBarBase {
public:
    static constexpr int PIP_IDX_BAD = 0;
    static constexpr int PIP_IDX_NEUTRAL = 1;
    static constexpr int PIP_IDX_GOOD = 2;
    static constexpr float BAR_HAPTICS_TRIGGER_1 = 1.0f;
    static constexpr float BAR_HAPTICS_TRIGGER_2 = 1.0f;
    static constexpr float BAR_HAPTICS_TRIGGER_3 = 1.0f;
    static constexpr float PIP_POP_DURATION = 0.75f;  // seconds of the new job's pop-in

    // The replay list: 0, then every change not approximately 0, in order.
    static std::vector<float> ReplayList(const std::vector<float>& moralityChanges);
    // The selected pip for a morality, by the rule that picks the next job: three paths
    // <= -1/3 bad, <= 1/3 neutral, else good; two paths <= 0 bad, else good; -1 for
    // other counts.
    static int PipIndexFor(float morality, int numPaths);

    void Start() override;

    // Hides the new job's pip while it waits to be revealed; hides the neutral pip of
    // a job without three paths.
    void DoNewJobFlow();
    // Paths of the job node remembered at start.
    int GetNumPaths() const;
    // PipIndexFor the runner's morality; -1 without a selected pip.
    int GetCurrentPipIdx() const;
    // Placeholder off, icon on and scaled in from zero.
    void ShowSelectedJobPip();
    void HideSelectedJobPip();

    // The replay is running.
    bool IsReplaying() const { return IsRoutineRunning(m_replayRoutine); }
    float LastMoralityValue() const { return m_lastMoralityValue; }

    std::vector<Engine::Ref<MoralityJobPip>> m_jobPips;
    Engine::AnimationCurve m_barScaleCurve = Engine::AnimationCurve::Linear(-1.0f, 1.0f, 1.0f, 1.0f);
    std::vector<Engine::Ref<Engine::GameObject>> m_toHideObjects;

protected:
    // The travel is scaled by the curve at the position.
    float CursorX(float moralPosition) const override;
    float SlideDuration() const override;
    void OnSlideStep(float moralPosition) override { m_lastMoralityValue = moralPosition; }

private:
    Engine::Routine ReplayMoralityChanges();
    Engine::Routine PlayHaptics();
    bool HasNewUnlockedJob() const;
    MoralityBarBlock Timings() const;

    float m_lastMoralityValue = 0.0f;
    std::string m_currentNode;
    std::vector<ZBHaptics::HapticType> m_hapticsList;
    Engine::RoutineHandle m_replayRoutine;
    Engine::RoutineHandle m_hapticsRoutine;
};

}  // namespace ZBGameplay
