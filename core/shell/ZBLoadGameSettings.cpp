/*
 * Registers its game object as a loader in Start and unregisters it in Finish, which ends the wait
 * in one of three ways: the settings event, the timeout in Update, or destruction. The m_waiting
 * flag lets just the first of these finish the wait.
 */
#include "core/shell/ZBLoadGameSettings.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/analytics/schemas/AnalyticsSchemas.h"
#include "core/events/GameSettingsEvents.h"
#include "core/registry/Zezarude.h"
#include "core/stats/UseStatsManager.h"
#include "engine/world/World.h"

namespace ZBCore {
namespace {
constexpr float kMaxStep = 1.0f / 30.0f;

// Later boots wait as long as the settings say, or 1 s without their record.
int LaterBootWaitMs() {
    const GameSettingsAccess* settings = Zezarude::GameSettings();
    IGameSettingsService* service = settings ? settings->Service() : nullptr;
    const std::optional<std::int64_t> timeout = service ? service->GetLoadGameSettingsTimeout() : std::nullopt;
    if (!timeout) return ZBLoadGameSettings::TIME_WAIT_MS_OTHER_BOOT;
    // Keeps the wait between 0 and 60 s: 90000 becomes 60000, and -5 becomes 0, which ends the
    // wait at the first Update.
    return static_cast<int>(std::clamp<std::int64_t>(*timeout, 0, 60000));
}

int NumberOfBoots() {
    const CoreAccess* core = Zezarude::Core();
    const UseStatsManager* stats = core ? core->GetUseStats() : nullptr;
    return stats ? stats->GetNumberOfBoots() : 0;
}
}  // namespace

void ZBLoadGameSettings::Start() {
    // Missing statistics count as 0 boots and so get the longer first-boot wait.
    const int waitMs = NumberOfBoots() < 2 ? TIME_WAIT_MS_FIRST_BOOT : LaterBootWaitMs();
    m_timeRemaining = static_cast<float>(waitMs) / 1000.0f;
    m_waiting = true;
    m_onSettingsUpdated = ZBGameSettings::GameSettings::GameSettingsEvents::GameSettingsUpdated.Add(
        this, &ZBLoadGameSettings::OnSettingsUpdated);
    if (GameCoreAccess* gameCore = Zezarude::GameCore()) gameCore->RegisterObject(&GetGameObject());
}

void ZBLoadGameSettings::OnSettingsUpdated() {
    if (m_waiting) Finish(true);
}

void ZBLoadGameSettings::Update() {
    if (!m_waiting) return;
    // A frame of 1 s takes off just 1/30 s, so a wait of 2.5 s lasts about 75 frames or more.
    m_timeRemaining -= std::min(GetWorld().Time().UnscaledDeltaTime(), kMaxStep);
    if (m_timeRemaining <= 0.0f) Finish(false);
}

void ZBLoadGameSettings::Finish(bool settingsArrived) {
    // Cleared first, so nothing triggered further down can finish the wait a second time.
    m_waiting = false;
    m_onSettingsUpdated.Reset();
    m_settingsArrived = settingsArrived;
    if (AnalyticsAccess* analytics = Zezarude::Analytics()) {
        const UseStatsManager* stats = Zezarude::Core() ? Zezarude::Core()->GetUseStats() : nullptr;
        // A wait that ended without the settings is recorded with a time and boot count of 0.
        const float sinceStart =
            settingsArrived && stats ? static_cast<float>(stats->GetTimeSinceSessionStartTime()) / 1000.0f : 0.0f;
        const int boots = settingsArrived && stats ? stats->GetNumberOfBoots() : 0;
        analytics->AddEvent(ZBAnalytics::GameLoadedSchema(sinceStart, boots));
    }
    // Comes last because it may close the loading screen, whose listeners then find this loader's
    // state already settled.
    if (GameCoreAccess* gameCore = Zezarude::GameCore()) gameCore->UnregisterObject(&GetGameObject());
}

void ZBLoadGameSettings::OnDestroy() {
    // Never leave the gate waiting for a loader that is gone.
    if (m_waiting && !GetWorld().IsQuitting()) Finish(false);
    // Needed when the world is quitting, as Finish is then skipped and the subscription is still
    // held.
    m_onSettingsUpdated.Reset();
}

}  // namespace ZBCore
