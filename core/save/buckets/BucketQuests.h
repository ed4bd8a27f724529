/*
 * Names the keys for quests, their sub-quests, elements and objectives, and hands them out through
 * the BucketBase overrides.
 */
#pragma once
// Save bucket of quest progress (not registered at start-up).

#include <string_view>

#include "core/save/BucketBase.h"

namespace ZBCore {

class BucketQuests : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_QUESTS";
    // AddKeys passes on these strings, not the constants' names: a constant can be renamed freely,
    // but a changed string is a different key.
    static constexpr std::string_view QUEST_COMPLETE = "questComplete";
    static constexpr std::string_view QUEST_ACTIVE = "questActive";
    static constexpr std::string_view SUB_QUEST_COMPLETE = "subQuestComplete";
    static constexpr std::string_view SUB_QUEST_STEP = "subQuestStep";
    static constexpr std::string_view ELEMENT_IS_RUNNING = "elementIsRunning";
    static constexpr std::string_view OBJECTIVE_ACCUMULATION = "objectiveAccumulation";

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace ZBCore
