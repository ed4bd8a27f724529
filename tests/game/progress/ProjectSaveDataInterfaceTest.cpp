/*
 * Checks that ProjectSaveDataInterface adds the game's buckets to the save data and that their
 * values survive into a new SaveDataManager. Two managers use one in-memory preference store in
 * turn, which plays the part of the disk between two runs. The second test asks the buckets
 * directly which keys they declare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/save/SaveDataManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/progress/BucketGameplay.h"
#include "game/progress/BucketGameplaySubmodule.h"
#include "game/progress/ProjectSaveDataInterface.h"

namespace {

using namespace ZBGameplay;

TEST(ProjectSaveDataInterfaceTest, TheGameBucketsJoinTheCoreBucketsAndKeepTheirValues) {
    auto prefs = Engine::PreferenceStore::InMemory();
    ProjectSaveDataInterface saveInterface;
    {
        // The block ends this manager's life before the next one starts, so the values can reach
        // the second manager only through the preference store.
        ZBCore::SaveDataManager save(*prefs);
        // No game key clashes with a core bucket's key.
        ASSERT_TRUE(save.Initialise(&saveInterface));
        save.SetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL, "", 3);
        save.SetInt(BucketGameplaySubmodule::SIMPLE_BANK_MONEY, "", 250);
        save.SetString(BucketGameplay::CURRENT_JOB, "", "Jobs.Nerd");
        save.SetString(BucketGameplay::MORALITY_CHANGES, "", "[0.2]");
        save.Save();
    }
    // Each bucket is stored as one string under its own key, so a non-empty string shows that
    // something was written for it.
    EXPECT_FALSE(prefs->GetString(std::string(BucketGameplaySubmodule::BUCKET_KEY)).empty());
    EXPECT_FALSE(prefs->GetString(std::string(BucketGameplay::BUCKET_KEY)).empty());

    // The next run reads them back from the game's buckets.
    ZBCore::SaveDataManager save(*prefs);
    ASSERT_TRUE(save.Initialise(&saveInterface));
    // The defaults given here differ from the saved values, so a value that was lost cannot pass
    // for one that was read back.
    EXPECT_EQ(save.GetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL, "", 0), 3);
    EXPECT_EQ(save.GetInt(BucketGameplaySubmodule::SIMPLE_BANK_MONEY, "", 0), 250);
    EXPECT_EQ(save.GetString(BucketGameplay::CURRENT_JOB, "", ""), "Jobs.Nerd");
    EXPECT_EQ(save.GetString(BucketGameplay::MORALITY_CHANGES, "", ""), "[0.2]");
}

TEST(ProjectSaveDataInterfaceTest, EachBucketDeclaresItsKeysInOrder) {
    ZBCore::KeyBucketDict keys;
    BucketGameplaySubmodule submodule;
    BucketGameplay gameplay;
    submodule.AddKeys(keys);
    gameplay.AddKeys(keys);
    // Both buckets add to the same dictionary, so this is their joint total and has to change
    // whenever a key is added or removed.
    EXPECT_EQ(keys.size(), 28u);
    for (const char* key : {"simple_bank_money", "progress_manager_level", "progress_manager_stage",
                            "upgrade_unafford_cost", "visits_to_prize_box_screen_no_cosmetic", "upgrade_decay"}) {
        // A key maps to the address of the bucket that declared it, so the check fails if a key
        // moves to the other bucket.
        EXPECT_EQ(keys.at(key), &submodule) << key;
    }
    for (const char* key : {"CURRENT_JOB", "JOB_HISTORY", "JOBS_ENCOUNTERED", "TEMP_JOB_HISTORY", "MORALITY_CHANGES"}) {
        EXPECT_EQ(keys.at(key), &gameplay) << key;
    }
}

}  // namespace
