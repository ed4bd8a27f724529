/*
 * Checks vibration requests and hands them to a back-end. Initialise has to come first: until then
 * there is no back-end and Trigger drops the pulse. Bursts and the press check in Update both end
 * in Trigger, so the switch and the support test apply to them as well.
 */
#include "core/haptics/HapticsManager.h"

#include <utility>

#include "core/haptics/HapticsPlatform.h"
#include "core/save/SaveDataManager.h"
#include "core/save/buckets/BucketHaptic.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Random.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UISystem.h"
#include "engine/world/World.h"

namespace ZBHaptics {

namespace {

// The manager is looked up again each round, because it may be gone after a wait; the burst then
// ends. A count of zero or less gives no pulse.
Engine::Routine Burst(Engine::Ref<HapticsManager> manager, int rounds, float gap, HapticType type, bool realTime,
                      std::uint64_t seed) {
    Engine::Random random(seed);
    for (int round = 0; round < rounds; ++round) {
        HapticsManager* live = manager.Get();
        if (!live) co_return;
        live->Trigger(type);
        // Each round draws its own share of the gap: a gap of 0.2 and a draw of 0.25 wait 0.05
        // seconds.
        const float wait = gap * random.Value01();
        if (realTime) {
            co_await Engine::WaitForSecondsRealtime{wait};
        } else {
            co_await Engine::WaitForSeconds{wait};
        }
    }
}

}  // namespace

void HapticsManager::Initialise(ZBCore::SaveDataManager* saveData) {
    Initialise(saveData, std::make_unique<HapticsPlatform>(GetWorld()));
}

void HapticsManager::Initialise(ZBCore::SaveDataManager* saveData, std::unique_ptr<HapticsBase> haptics) {
    m_saveData = saveData;
    m_haptics = std::move(haptics);
    // Asked once and kept: later pulses use this answer, so a change in support shows after the
    // next Initialise.
    m_supported = m_haptics && m_haptics->IsSupported();
}

bool HapticsManager::Enabled() const {
    return !m_saveData || m_saveData->GetBool(ZBCore::BucketHaptic::HAPTIC_ENABLED, "", true);
}

void HapticsManager::SetEnabled(bool enabled) {
    if (m_saveData) m_saveData->SetBool(ZBCore::BucketHaptic::HAPTIC_ENABLED, "", enabled);
    // The analytics interaction record ("Haptics", TOGGLED) comes with analytics.
}

void HapticsManager::Trigger(HapticType type) {
    // The switch is read per pulse, so turning it off in the middle of a burst silences the pulses
    // still to come.
    if (!m_haptics || !m_supported || !Enabled()) return;
    m_haptics->Trigger(static_cast<std::int32_t>(type));
}

void HapticsManager::TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType,
                                  bool useRealTime) {
    // A generator of its own per burst, derived from the world's seed without drawing
    // from the gameplay sequence, so a seeded run repeats and plays the same.
    const std::uint64_t seed = GetWorld().Random().Seed() ^ (0x9E3779B97F4A7C15ull * ++m_bursts);
    StartCoroutine(Burst(Engine::Ref<HapticsManager>(this), hapticBurstAmount, timeBetweenHapticsBurst, hapticType,
                         useRealTime, seed));
}

void HapticsManager::Update() {
    if (!Engine::InputSystem::Of(GetWorld()).WentDown(0) || !Enabled()) return;
    const Engine::GameObject* selected = Engine::UISystem::Of(GetWorld()).SelectedObject();
    // A press while no UI object is selected gives no pulse.
    if (!selected || selected->CompareTag(DONT_TRIGGER_HAPTIC_TAG)) return;
    Trigger(HapticType::SELECTION);
}

}  // namespace ZBHaptics
