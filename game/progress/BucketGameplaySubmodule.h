/*
 * Gathers the key strings of several progression and economy features under one bucket name.
 * AddKeys passes the string values to AddKey, while GetBucketKey tells which bucket they belong
 * to. GameProgressManager builds its level and stage keys from two of these constants, so changing
 * those strings changes what it reads and writes.
 */
#pragma once
// Save bucket of the toolkit's progression and economy modules.

#include <string_view>

#include "core/save/BucketBase.h"

namespace ZBGameplay {

class BucketGameplaySubmodule : public ZBCore::BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_GAMEPLAYSUBMODULE";

    static constexpr std::string_view SIMPLE_BANK_MONEY = "simple_bank_money";
    static constexpr std::string_view SCORE_MANAGER_BEST_SCORE = "best_score";
    static constexpr std::string_view EXP_MANAGER_CURRENT_XP = "current_xp";
    static constexpr std::string_view EXP_MANAGER_CURRENT_LEVEL = "current_level";
    // Holds the level counted from 0; GameProgressManager keeps it within 0..999999.
    static constexpr std::string_view PROGRESS_MANAGER_LEVEL = "progress_manager_level";
    // Returns to 0 whenever CompleteStage finishes a level, so it counts within the level and not
    // over the whole game.
    static constexpr std::string_view PROGRESS_MANAGER_STAGE = "progress_manager_stage";
    static constexpr std::string_view UPGRADE_MANAGER_UPGRADE = "upgrade_manager_upgrade";
    static constexpr std::string_view WHILE_AWAY_TIME_STAMP = "while_away_time_stamp";
    static constexpr std::string_view UPGRADE_PURCHASED = "upgrade_purchased";
    // The string ends in "cost" where the constant ends in COUNT. The string is what gets
    // registered, so use the constant rather than spelling the key from its name.
    static constexpr std::string_view UPGRADE_UNAFFORD_COUNT = "upgrade_unafford_cost";
    static constexpr std::string_view UNLOCKED_ITEMS = "unlocked_items";
    static constexpr std::string_view SKIPPED_ITEMS = "skipped_items";
    static constexpr std::string_view CURRENT_COSMETIC_ITEM = "current_cosmetic";
    static constexpr std::string_view PRIZE_BOX_KEYS = "prize_box_keys";
    static constexpr std::string_view PRIZE_BOX_CURRENT_INDEX = "prize_box_current_index";
    static constexpr std::string_view PROGRESS_REWARD_CURRENT_PERCENT = "progress_reward_current_progress";
    static constexpr std::string_view SEEN_COSMETICS = "seen_cosmetics";
    static constexpr std::string_view DOUBLE_BUTTON_IGNORE_COUNT = "double_button_ignore_count";
    static constexpr std::string_view VISITS_TO_PRIZE_BOX_SCREEN = "visits_to_prize_box_screen";
    static constexpr std::string_view COSMETIC_UNLOCK_INDEX = "cosmetic_unlock_index";
    static constexpr std::string_view VISITS_TO_PRIZE_BOX_SCREEN_NO_COSMETIC = "visits_to_prize_box_screen_no_cosmetic";
    static constexpr std::string_view UPGRADE_AFFORD_COUNT = "upgrade_afford_cost";
    static constexpr std::string_view UPGRADE_DECAY = "upgrade_decay";

    void AddKeys(ZBCore::KeyBucketDict& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace ZBGameplay
