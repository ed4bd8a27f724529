/*
 * Checks how LevelDataLocal builds the scenes, size and id of a level from its two lists, and how
 * LevelOrderManager passes questions on to the source it is bound to. The first tests build the
 * component in code through MakeLocal. The manager tests load a scene from JSON instead, because
 * the manager looks for its source among the components of its own object. The log capture is a
 * fixture member, so errors logged while a scene loads are caught as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/progress/LevelDataLocal.h"
#include "game/progress/LevelOrderManager.h"
#include "game/progress/ProgressRegistration.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace ZBGameplay;
using Scenes = std::vector<std::string>;

// The two levels differ in length, three scenes and one, so an answer taken from the wrong level
// shows in its size. Distinct start, in-between and final names show where each was inserted.
std::shared_ptr<MultiSceneListData> MultiList() {
    auto list = std::make_shared<MultiSceneListData>();
    list->startScene = {"Start"};
    list->inbetweenScene = {"Between"};
    list->finalScene = {"Final"};
    list->levels = {{"c0", {{"A"}, {"B"}, {"C"}}}, {"c1", {{"D"}}}};
    return list;
}

// Has no final scene, unlike the multi list, so the expected scenes also tell which of the two
// lists an order reads.
std::shared_ptr<SimpleSceneListData> SimpleList() {
    auto list = std::make_shared<SimpleSceneListData>();
    list->startScene = {"SStart"};
    list->levels = {{{"L0"}}, {{"L1"}}};
    return list;
}

class LevelOrderTest : public TestSupport::WorldFixture {
protected:
    static void SetUpTestSuite() { RegisterProgressTypes(); }

    LevelDataLocal& MakeLocal(OrderType order, int buffer) {
        LevelDataLocal& local = Create("Levels").AddComponent<LevelDataLocal>();
        local.m_simpleList = SimpleList();
        local.m_multiList = MultiList();
        local.m_loopedLevelBuffer = buffer;
        // Setting the order comes last because it fits the loop buffer to the list that the order
        // uses; the lists and the buffer must be in place by then.
        local.SetOrder(order);
        return local;
    }

    Engine::LogCapture m_log;
};

TEST_F(LevelOrderTest, EachOrderAssemblesItsScenes) {
    struct Case {
        OrderType order;
        int level, stage;
        Scenes scenes;
        int levelSize;
        std::string uniqueId;
    };
    // Level 3 is past a list of two with a buffer of 1, so the last level, L1, repeats.
    // LEVELS_WITH_STAGES puts only the requested stage between start and final, while
    // LEVELS_WITH_CHUNKS plays all the scenes of the level whatever the stage, which then only
    // picks the id: stage 2 gives C. The last order yields no scenes but still reports the size of
    // the level.
    const Case cases[] = {
        {OrderType::LEVELS, 0, 0, {"SStart", "L0"}, 1, "L0"},
        {OrderType::LEVELS, 3, 0, {"SStart", "L1"}, 1, "L1"},
        {OrderType::LEVELS_WITH_STAGES, 0, 1, {"Start", "B", "Final"}, 3, ""},
        {OrderType::LEVELS_WITH_STAGES, 1, 0, {"Start", "D", "Final"}, 1, ""},
        {OrderType::LEVELS_WITH_CHUNKS, 0, 2, {"Start", "A", "Between", "B", "Between", "C", "Final"}, 3, "C"},
        {OrderType::LEVELS_WITH_CHUNKS, 1, 0, {"Start", "D", "Final"}, 1, "D"},
        {OrderType::LEVELS_WITH_STAGE_WITH_CHUNKS, 0, 0, {}, 3, ""},
    };
    for (const Case& c : cases) {
        LevelDataLocal& local = MakeLocal(c.order, 1);
        const std::string what = "order " + std::to_string(static_cast<int>(c.order)) + ", level " +
                                 std::to_string(c.level) + ", stage " + std::to_string(c.stage);
        EXPECT_EQ(local.GetScenesInternal(c.level, c.stage), c.scenes) << what;
        EXPECT_EQ(local.GetLevelSizeInternal(c.level), c.levelSize) << what;
        EXPECT_EQ(local.GetUniqueIdInternal(c.level, c.stage), c.uniqueId) << what;
        EXPECT_EQ(local.GetLevelCount(), 2) << what;
    }
    EXPECT_EQ(m_log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(LevelOrderTest, PastTheListTheLastBufferedLevelsRepeat) {
    LevelDataLocal& local = MakeLocal(OrderType::LEVELS_WITH_STAGES, 3);
    local.m_multiList->levels.clear();
    for (int i = 0; i < 10; ++i) local.m_multiList->levels.push_back({"", {{"E" + std::to_string(i)}}});
    // Without start and final scenes each answer is a single name, so the loop below can compare
    // one scene per level.
    local.m_multiList->startScene = local.m_multiList->finalScene = {};
    // MakeLocal set the order while the list had only two levels, too few for a buffer of 3. The
    // buffer is therefore given again now that there are ten, and the order is set once more to
    // apply it.
    local.m_loopedLevelBuffer = 3;
    local.SetOrder(OrderType::LEVELS_WITH_STAGES);
    // Levels 7, 8 and 9 repeat after the end: level 12 is 2 past it and plays 7 + 2 = 9, while
    // level 100 is 90 past it, a multiple of 3, and plays 7 again.
    for (const auto& [level, scene] : std::vector<std::pair<int, std::string>>{
             {9, "E9"}, {10, "E7"}, {11, "E8"}, {12, "E9"}, {13, "E7"}, {100, "E7"}}) {
        EXPECT_EQ(local.GetScenesInternal(level, 0), Scenes{scene}) << "level " << level;
    }
}

TEST_F(LevelOrderTest, TheLoopBufferIsCutToTheListInUse) {
    LevelDataLocal& local = MakeLocal(OrderType::LEVELS_WITH_CHUNKS, 99);
    EXPECT_EQ(local.LoopedLevelBuffer(), 2);
    local.m_loopedLevelBuffer = 0;
    local.SetOrder(OrderType::LEVELS);
    // A buffer of 0 is raised to 1 here, so the last level repeats. LevelDataOrvane treats 0
    // differently and repeats its whole list.
    EXPECT_EQ(local.LoopedLevelBuffer(), 1);
}

TEST_F(LevelOrderTest, TheManagerBindsTheLocalSourceOfItsObjectAndHandsItTheOrder) {
    // The resource is written first because the scene refers to it by name when it loads.
    WriteResource("Levels/Multi", R"({"levels": [{"clientId": "x", "scenes": [{"m_name": "X0"}, {"m_name": "X1"}]}]})");
    // The two components name different orders on purpose: the manager's has to replace the one
    // saved in the source.
    LoadSceneJson(R"({"objects": [{"name": "LevelOrder", "components": [
        {"type": "LevelOrderManager", "m_order": "LEVELS_WITH_CHUNKS"},
        {"type": "LevelDataLocal", "m_order": "LEVELS", "m_multiList": {"resource": "Levels/Multi"}}]}]})");
    LevelOrderManager& manager = *LevelOrderManager::Instance();
    ASSERT_NE(manager.LevelData(), nullptr);
    EXPECT_EQ(Find("LevelOrder")->GetComponent<LevelDataLocal>()->Order(), OrderType::LEVELS_WITH_CHUNKS);
    // This list defines no start, in-between or final scene, so only the level's own scenes come
    // back.
    EXPECT_EQ(manager.GetScenes(0, 0), (Scenes{"X0", "X1"}));
    EXPECT_EQ(manager.GetLevelSize(0), 2);
    EXPECT_EQ(manager.GetUniqueId(0, 1), "X1");
    EXPECT_EQ(manager.GetlevelCount(), 1);

    // A local source has no level document to return: the call logs an error and gives null, so
    // callers must check the result.
    EXPECT_EQ(manager.GetLevel(0, 0), nullptr);
    EXPECT_TRUE(m_log.Contains(Engine::LogLevel::Error, "not implemented"));
    manager.SetLevelDataFilter([](const std::string&) { return false; });
    EXPECT_EQ(manager.GetScenes(0, 0).size(), 2u) << "local lists are not filtered";

    // A destroyed source reads as unbound instead of dangling.
    Engine::Object::Destroy(Find("LevelOrder")->GetComponent<LevelDataLocal>());
    // The component is really gone only after this frame; the manager is asked again once it has
    // run.
    Step();
    EXPECT_EQ(manager.LevelData(), nullptr);
    EXPECT_TRUE(manager.GetScenes(0, 0).empty());
    EXPECT_TRUE(m_log.Contains(Engine::LogLevel::Error, "GetScenes: no level source is bound"));
}

TEST_F(LevelOrderTest, WithoutALocalSourceTheManagerAnswersNothing) {
    LoadSceneJson(R"({"objects": [{"name": "Bare", "components": [{"type": "LevelOrderManager"}]}]})");
    EXPECT_TRUE(m_log.Contains(Engine::LogLevel::Error, "no LevelDataLocal beside the LevelOrderManager"));
    EXPECT_TRUE(LevelOrderManager::Instance()->GetScenes(0, 0).empty());
    // Without a source, a size of 0 and an empty scene list are the answers a caller has to be
    // ready for.
    EXPECT_EQ(LevelOrderManager::Instance()->GetLevelSize(0), 0);
}

// The key is built by a static function, so a plain TEST without a world is enough. The letters
// keep the two numbers apart: level 12, stage 3 gives l12s3, while level 1, stage 23 would give
// l1s23.
TEST(LevelOrderKeyTest, TheScenarioKeyNamesLevelAndStage) {
    EXPECT_EQ(LevelOrderManager::GetSenarioKey(12, 3), "l12s3");
    EXPECT_EQ(LevelOrderManager::GetSenarioKey(7, 0), "l7s0");
    EXPECT_EQ(LevelOrderManager::GetSenarioKey(13, 0), "l13s0");
}

}  // namespace
