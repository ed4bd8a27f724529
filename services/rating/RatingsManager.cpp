/*
 * Runs a chain of checks and shows the pop-up when all of them pass. A missing core, settings
 * record, statistics object, delegate or template ends the attempt quietly and stores nothing, so
 * a later call starts the chain again.
 */
#include "services/rating/RatingsManager.h"

#include "core/registry/Zezarude.h"
#include "core/save/buckets/BucketRating.h"
#include "core/stats/UseStatsManager.h"
#include "core/ui/PopUpBase.h"
#include "engine/log/Log.h"
#include "services/rating/RatePopUp.h"
#include "settings/document/GameSettings.h"

namespace ZBRating {
namespace {
constexpr std::string_view kTag = "Rating";
}

void RatingsManager::TryShowRatingsPopUp() {
    ZBCore::CoreAccess* core = ZBCore::Zezarude::Core();
    if (!core) return;
    const std::string shownKey(ZBCore::BucketRating::RATING_SHOWN);
    if (core->GetBool(shownKey, false)) return;
    const ZBCore::GameSettingsAccess* access = ZBCore::Zezarude::GameSettings();
    const auto settings = access ? access->GetGameSettings() : nullptr;
    const auto* ratings = settings ? settings->ratingsSettings.get() : nullptr;
    if (!ratings || !ratings->enabled) return;
    const ZBCore::UseStatsManager* stats = core->GetUseStats();
    if (!stats || stats->GetHasBeenUpdated()) return;
    // A count equal to the setting passes: with showAfterXGames at 5, 4 plays return here and 5 go
    // on.
    if (stats->GetTotalNumberOfPlays() < ratings->showAfterXGames) return;
    if (!m_delegate) return;
    const Engine::TemplateRef prefab = m_delegate->GetRatingPrefabObject();
    if (!prefab) return;
    if (!ZBUserInterface::PopUpBase::ShowPopup<RatePopUp>(prefab)) {
        Engine::Log::Error(kTag, "the rating pop-up could not be shown");
        return;
    }
    // Set after ShowPopup has succeeded, so a failed attempt does not use up the one showing. The
    // save follows the change so that it covers the flag.
    core->SetBool(shownKey, true);
    core->SaveBucketData();
}

}  // namespace ZBRating
