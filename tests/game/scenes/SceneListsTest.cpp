/*
 * Checks the index rule that lets a finite list of levels serve an endless game, and the two list
 * types that answer through it. Inside the list an index stands for itself; past the end the last
 * few entries, as many as the buffer says, repeat in order.
 */
#include <gtest/gtest.h>

#include "game/scenes/MultiSceneListData.h"
#include "game/scenes/SceneListLooping.h"
#include "game/scenes/SimpleSceneListData.h"

namespace {

using namespace ZBGameplay;

TEST(SceneListLoopingTest, PastTheEndTheLastEntriesRepeatInOrder) {
    struct Case {
        int index, count, buffer, expected;
    };
    // With 10 entries and a buffer of 3, index 12 is 2 past the end, so it gives 7 + 2 % 3 = 9,
    // and index 13 wraps back to 7.
    const Case cases[] = {
        {0, 10, 3, 0},
        {9, 10, 3, 9},
        {10, 10, 3, 7},
        {11, 10, 3, 8},
        {12, 10, 3, 9},
        {13, 10, 3, 7},
        {25, 10, 10, 5},
        {15, 15, 5, 10},
        {19, 15, 5, 14},
        {20, 15, 5, 10},
        // Buffers outside 1..count are taken as the nearest value inside.
        {12, 10, 0, 9},
        {12, 10, -4, 9},
        {12, 10, 50, 2},
        // Nothing to name.
        {0, 0, 3, -1},
        {-1, 10, 3, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoopedListIndex(c.index, c.count, c.buffer), c.expected)
            << "index " << c.index << ", " << c.count << " entries, buffer " << c.buffer;
    }
}

TEST(SceneListsTest, TheListsAnswerTheLoopedEntry) {
    MultiSceneListData multi;
    for (int i = 0; i < 4; ++i) {
        multi.levels.push_back({"id" + std::to_string(i), {{"S" + std::to_string(i)}, {"T" + std::to_string(i)}}});
    }
    EXPECT_EQ(multi.GetLevelCount(), 4);
    // Four entries with a buffer of 2 repeat entries 2 and 3, so indices 5, 6 and 7 give 3, 2 and
    // 3.
    EXPECT_EQ(multi.LoopedLevel(5, 2), 3);
    ASSERT_EQ(multi.GetScenes(6, 2).size(), 2u);
    EXPECT_EQ(multi.GetScenes(6, 2)[1].GetName(), "T2");
    EXPECT_EQ(multi.GetClientId(7, 2), "id3");

    SimpleSceneListData simple;
    EXPECT_EQ(simple.LoopedLevel(3, 1), -1);
    EXPECT_FALSE(simple.GetScene(3, 1).Exists()) << "an empty list names no scene";
    simple.levels = {{{"L0"}}, {{"L1"}}};
    EXPECT_EQ(simple.GetScene(2, 1).GetName(), "L1");
    // With no entry to name, the id comes back as an empty string.
    EXPECT_EQ(MultiSceneListData{}.GetClientId(0, 1), "");
}

}  // namespace
