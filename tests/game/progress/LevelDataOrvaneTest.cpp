// Levels fetched from the backend through LevelRequest into LevelDataOrvane.

#include <array>
#include <fstream>

#include "backend/documents/levels/Level.h"
#include "core/registry/Zezarude.h"
#include "game/progress/LevelDataOrvane.h"
#include "tests/backend/server/ServerFixture.h"

namespace {

using ZBGameplay::LevelDataOrvane;
using ZBGameplay::OrderType;
using Scenes = std::vector<std::string>;

// Runs a LevelDataOrvane against a backend seeded with known levels. Each test needs the same
// order of steps: backend, server, player, then Zezarude given the server, and only then SetOrder,
// whose answer arrives through the levels-updated event or, when cached, during the call itself.
class LevelDataOrvaneTest : public ServerTests::ServerTest {
protected:
    void TearDown() override {
        // Zezarude is reached through a shared instance and was handed a bare pointer to this
        // test's server, so its groups are released before the base fixture tears down.
        ZBCore::Zezarude::Instance().ReleaseAllGroups();
        ServerTest::TearDown();
    }

    // The backend serves `levels` (each {id, type, client, minigames}) in this order.
    void ServeLevels(const std::vector<std::array<std::string, 4>>& levels) {
        // Ids, types and client ids get their quotes here, but the minigame text is pasted as it
        // is between the brackets. A caller therefore passes a list that is already quoted: "A1",
        // "A2" gives two ids and an empty string gives an empty array.
        std::string order;
        std::string documents;
        for (const auto& [id, type, client, minigame] : levels) {
            order += (order.empty() ? "\"" : ", \"") + id + "\"";
            documents += std::string(documents.empty() ? "" : ",\n") + R"({"object_id": ")" + id +
                         R"(", "category_id": "c", "level_type": ")" + type + R"(", "client_id": ")" + client +
                         R"(", "minigame_ids": [)" + minigame + "]}";
        }
        const std::filesystem::path seed = m_seedDir / "levels.json";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before StartBackend gets its path.
        std::ofstream(seed) << R"({"level_order": {"object_id": "order", "ordered_level_ids": [)" << order
                            << "]},\n\"levels\": [" << documents << "]}";
        m_backend.reset();
        StartBackend(seed);
        StartServer();
        CreatePlayer();
        ZBCore::Zezarude::Instance().InitialiseServerZezarude(m_server.get(), nullptr, nullptr);
    }

    // Hands the order to `source` and waits for its levels.
    void Fetch(LevelDataOrvane& source, OrderType order) {
        m_updates = 0;
        // The handler is added before SetOrder because a cached answer raises the event inside
        // that call; added afterwards, it would miss the event and the wait would fail.
        source.LevelsUpdatedEvent().Add(this, &LevelDataOrvaneTest::OnLevelsUpdated);
        source.SetOrder(order);
        // EXPECT rather than ASSERT lets the function go on after a failed wait, so the handler is
        // still removed.
        EXPECT_TRUE(RunUntil([&] { return m_updates > 0; }));
        source.LevelsUpdatedEvent().Remove(this, &LevelDataOrvaneTest::OnLevelsUpdated);
    }

    void OnLevelsUpdated() { ++m_updates; }

    TestSupport::TempDir m_seedDir;
    int m_updates = 0;
};

TEST_F(LevelDataOrvaneTest, TheSeedLevelsPlayInTheirOrderOneStageEachAndLoopOverTheLastOnes) {
    StartServer();
    CreatePlayer();
    ZBCore::Zezarude::Instance().InitialiseServerZezarude(m_server.get(), nullptr, nullptr);
    LevelDataOrvane source(3);
    Fetch(source, OrderType::LEVELS_WITH_STAGES);

    ASSERT_EQ(source.GetLevelCount(), 10);
    EXPECT_EQ(source.GetLevelSizeInternal(0), 1);
    EXPECT_EQ(source.GetScenesInternal(0, 0), Scenes{"Stage_Baby_Nursery"});
    EXPECT_EQ(source.GetUniqueIdInternal(1, 0), "Stage_Child_Schoolyard");
    ASSERT_NE(source.GetLevel(0, 0), nullptr);
    EXPECT_EQ(source.GetLevel(0, 0)->objectID, "level_01_baby");
    // Past the end the last 3 repeat: 10, 11, 12, 13 play 7, 8, 9, 7.
    for (const auto& [asked, played] : {std::pair{10, 7}, {11, 8}, {12, 9}, {13, 7}}) {
        EXPECT_EQ(source.GetScenesInternal(asked, 0), source.GetScenesInternal(played, 0)) << asked;
    }
    // The start and end scenes are wrapped around levels already fetched; no new order or request
    // is needed.
    source.SetStartEndChunk("Start", "End");
    EXPECT_EQ(source.GetScenesInternal(0, 0), (Scenes{"Start", "Stage_Baby_Nursery", "End"}));

    // A buffer of 0 repeats the whole list; and a second source is answered from the
    // cache at once.
    LevelDataOrvane whole(0);
    whole.SetOrder(OrderType::LEVELS_WITH_STAGES);
    ASSERT_EQ(whole.GetLevelCount(), 10) << "the cached answer arrives before SetOrder returns";
    EXPECT_EQ(whole.GetScenesInternal(10, 0), whole.GetScenesInternal(0, 0));
    // With all 10 levels repeating, 10 is the first of the second round and 19 the last: 19 - 10 =
    // 9.
    EXPECT_EQ(whole.GetScenesInternal(19, 0), whole.GetScenesInternal(9, 0));
}

TEST_F(LevelDataOrvaneTest, EachOrderAssemblesItsOwnLevels) {
    // The types mix upper and lower case to show that closing a level ignores case, and "d" has no
    // minigames so that the orders differ in what they keep.
    ServeLevels({{"a", "chunk", "A", R"("A1", "A2")"},
                 {"b", "chunk", "B", R"("B1")"},
                 {"c", "END_STAGE", "C", R"("C1")"},
                 {"d", "chunk", "D", ""},
                 {"e", "end_stage", "E", R"("E1")"}});

    // Chunks are joined until an end_stage closes the level: A, B and C become level 0, D and E
    // level 1. Each joined level counts as one stage, and its id is every client id followed by a
    // semicolon.
    LevelDataOrvane chunks(0);
    Fetch(chunks, OrderType::LEVELS_WITH_CHUNKS);
    ASSERT_EQ(chunks.GetLevelCount(), 2) << "an end_stage level, in any case, closes a level";
    EXPECT_EQ(chunks.GetLevelSizeInternal(0), 1);
    EXPECT_EQ(chunks.GetScenesInternal(0, 0), (Scenes{"A", "B", "C"}));
    EXPECT_EQ(chunks.GetUniqueIdInternal(0, 0), "A;B;C;");
    EXPECT_EQ(chunks.GetScenesInternal(1, 0), (Scenes{"D", "E"}));

    LevelDataOrvane stages(0);
    Fetch(stages, OrderType::LEVELS_WITH_STAGES);
    ASSERT_EQ(stages.GetLevelCount(), 4) << "a level without minigames has nothing to play";
    // Here each minigame is a stage of its own, so "a" has size 2 and its stage 1 is A2. "d" is
    // left out, which moves "e" from index 4 to index 3.
    EXPECT_EQ(stages.GetLevelSizeInternal(0), 2);
    EXPECT_EQ(stages.GetScenesInternal(0, 1), Scenes{"A2"});
    EXPECT_EQ(stages.GetScenesInternal(3, 0), Scenes{"E1"});

    LevelDataOrvane single(0);
    Fetch(single, OrderType::LEVELS);
    ASSERT_EQ(single.GetLevelCount(), 5);
    // This order plays the client id of each document and ignores minigames, so "d" keeps its
    // place at index 3.
    EXPECT_EQ(single.GetScenesInternal(3, 0), Scenes{"D"});

    LevelDataOrvane none(0);
    // Fetch passes here only if the event is raised, so this order still reports an update, with
    // an empty list.
    Fetch(none, OrderType::LEVELS_WITH_STAGE_WITH_CHUNKS);
    EXPECT_EQ(none.GetLevelCount(), 0);
}

TEST_F(LevelDataOrvaneTest, AFilterDropsEveryLevelWithARejectedStage) {
    ServeLevels({{"a", "end_stage", "A", R"("A1", "X")"},
                 {"b", "end_stage", "B", R"("X")"},
                 {"c", "end_stage", "C", R"("C1")"}});
    LevelDataOrvane source(0);
    Fetch(source, OrderType::LEVELS_WITH_STAGES);
    ASSERT_EQ(source.GetLevelCount(), 3);
    // The filter works on the list already fetched and is asked about stage ids: no level has the
    // client id X, yet "a" and "b" both go. "a" is dropped whole although its stage A1 is
    // accepted.
    source.ApplyDataFilter([](const std::string& clientId) { return clientId != "X"; });
    ASSERT_EQ(source.GetLevelCount(), 1);
    EXPECT_EQ(source.GetScenesInternal(0, 0), Scenes{"C1"});
    EXPECT_EQ(source.GetLevel(0, 0)->objectID, "c");
}

TEST_F(LevelDataOrvaneTest, AnAnswerForASourceThatIsGoneIsDropped) {
    StartServer();
    CreatePlayer();
    ZBCore::Zezarude::Instance().InitialiseServerZezarude(m_server.get(), nullptr, nullptr);
    auto source = std::make_unique<LevelDataOrvane>(0);
    source->SetOrder(OrderType::LEVELS);
    // The flush comes before the reset so that the request is already on its way when its source
    // is destroyed.
    m_server->FlushQueue();
    source.reset();
    // With the source gone there is no event to wait for, so the number of stored answers shows
    // that the reply has come in.
    ASSERT_TRUE(RunUntil([&] { return m_server->GetServerCache().NumStoredAnswers() >= 2; }));
    LevelDataOrvane later(0);
    // No wait follows this call, so the ten levels can only come from the cache.
    later.SetOrder(OrderType::LEVELS);
    EXPECT_EQ(later.GetLevelCount(), 10) << "the answer still reached the cache";
}

}  // namespace
