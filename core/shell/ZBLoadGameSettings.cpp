#include "core/shell/ZBLoadGameSettings.h"

#include <algorithm>

#include "core/registry/Zezarude.h"
#include "core/stats/UseStatsManager.h"
#include "engine/world/World.h"

namespace ZBCore {
namespace {
constexpr float kMaxStep = 1.0f / 30.0f;

int NumberOfBoots() {
    const CoreAccess* core = Zezarude::Core();
    const UseStatsManager* stats = core ? core->GetUseStats() : nullptr;
    return stats ? stats->GetNumberOfBoots() : 0;
}
}  // namespace

void ZBLoadGameSettings::Start() {
    const int waitMs = NumberOfBoots() < 2 ? TIME_WAIT_MS_FIRST_BOOT
                                           // Later boots: the settings' loadGameSettings.timeoutOnSubsequentBoots once
                                           // remote settings exist; the record is missing until then.
                                           : TIME_WAIT_MS_OTHER_BOOT;
    m_timeRemaining = static_cast<float>(waitMs) / 1000.0f;
    m_waiting = true;
    // GameSettingsUpdated ends the wait early (Finish(true)) once remote settings exist.
    if (GameCoreAccess* gameCore = Zezarude::GameCore()) gameCore->RegisterObject(&GetGameObject());
}

void ZBLoadGameSettings::Update() {
    if (!m_waiting) return;
    m_timeRemaining -= std::min(GetWorld().Time().UnscaledDeltaTime(), kMaxStep);
    if (m_timeRemaining <= 0.0f) Finish(false);
}

void ZBLoadGameSettings::Finish(bool settingsArrived) {
    m_waiting = false;
    // GameLoadedSchema (time since session start and boot count when settingsArrived, else 0): with structured
    // analytics.
    (void)settingsArrived;
    if (GameCoreAccess* gameCore = Zezarude::GameCore()) gameCore->UnregisterObject(&GetGameObject());
}

void ZBLoadGameSettings::OnDestroy() {
    // Never leave the gate waiting for a loader that is gone.
    if (m_waiting && !GetWorld().IsQuitting()) Finish(false);
}

}  // namespace ZBCore
