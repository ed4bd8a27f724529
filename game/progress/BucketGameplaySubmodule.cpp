/*
 * Registers the key strings for money, experience, upgrades, cosmetics and prize boxes in one
 * bucket by handing them to AddKey in turn. The level and stage keys in the list are the ones
 * GameProgressManager reads and writes through Zemble.
 */
#include "game/progress/BucketGameplaySubmodule.h"

namespace ZBGameplay {

void BucketGameplaySubmodule::AddKeys(ZBCore::KeyBucketDict& keyBucketDict) {
    BucketBase::AddKeys(keyBucketDict);
    // The list is written out by hand, so a key constant added to the class must be added here as
    // well, or this method passes it over. The elements are views of string literals, which live
    // for the whole run.
    for (const std::string_view key : {SIMPLE_BANK_MONEY,
                                       SCORE_MANAGER_BEST_SCORE,
                                       EXP_MANAGER_CURRENT_XP,
                                       EXP_MANAGER_CURRENT_LEVEL,
                                       PROGRESS_MANAGER_LEVEL,
                                       PROGRESS_MANAGER_STAGE,
                                       UPGRADE_MANAGER_UPGRADE,
                                       WHILE_AWAY_TIME_STAMP,
                                       UPGRADE_PURCHASED,
                                       UPGRADE_UNAFFORD_COUNT,
                                       UNLOCKED_ITEMS,
                                       SKIPPED_ITEMS,
                                       CURRENT_COSMETIC_ITEM,
                                       PRIZE_BOX_KEYS,
                                       PRIZE_BOX_CURRENT_INDEX,
                                       PROGRESS_REWARD_CURRENT_PERCENT,
                                       SEEN_COSMETICS,
                                       DOUBLE_BUTTON_IGNORE_COUNT,
                                       VISITS_TO_PRIZE_BOX_SCREEN,
                                       COSMETIC_UNLOCK_INDEX,
                                       VISITS_TO_PRIZE_BOX_SCREEN_NO_COSMETIC,
                                       UPGRADE_AFFORD_COUNT,
                                       UPGRADE_DECAY}) {
        AddKey(keyBucketDict, key);
    }
}

}  // namespace ZBGameplay
