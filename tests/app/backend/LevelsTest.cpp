/*
 * Checks what palvern/levels serves and how a seed file turns into stored levels. The tests fetch
 * the levels as a player, restart the backend on a changed seed in the same data folder, and
 * compare documents by id. Broken seeds are tried on separate backends that must refuse to start.
 */
#include <fstream>

#include "app/backend/ServerTime.h"
#include "tests/app/backend/BackendFixture.h"

namespace BackendTests {
namespace {

class Levels : public BackendTest {
protected:
    Reply FetchLevels() {
        // Created once and then reused, also after a restart: the data folder is kept, so the new
        // backend still knows the player.
        if (m_player.id.empty()) m_player = m_client->CreatePlayer();
        CallSpec spec;
        spec.path = "palvern/levels";
        spec.args = {{"limit", -1}, {"sort_by", "new"}};
        spec.player = &m_player;
        return m_client->Call(spec);
    }

    // A seed file in the test's folder.
    std::filesystem::path WriteSeed(const nlohmann::json& seed) {
        auto file = m_dir / "seed.json";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a backend reads it. A later call replaces the earlier seed.
        std::ofstream(file) << seed.dump(2);
        return file;
    }

    Player m_player;
};

void ExpectDocumentHeader(const nlohmann::json& document, const std::string& id, const char* type) {
    EXPECT_EQ(document["object_id"], id);
    EXPECT_EQ(document["object_type"], type);
    // The bound tells milliseconds from seconds: a present-day time in seconds is about a
    // thousandth of it and would fail.
    EXPECT_GT(document["created_on"].get<std::int64_t>(), 1600000000000);
    EXPECT_GE(document["updated_on"].get<std::int64_t>(), document["created_on"].get<std::int64_t>());
    EXPECT_EQ(document["deleted_on"], 0);
}

TEST_F(Levels, AnswerIsTheEnvelopeWithHitsInLevelOrderAndTheOrderAsHelper) {
    const std::int64_t before = RefBackend::EpochMillis();
    const Reply reply = FetchLevels();
    const std::int64_t after = RefBackend::EpochMillis();

    EXPECT_EQ(reply.httpStatus, 200);
    const nlohmann::json body = nlohmann::json::parse(reply.text);
    ASSERT_EQ(body.size(), 1u) << "the body holds only \"response\"";
    ASSERT_TRUE(body["response"].is_string()) << "the answer travels as JSON text";
    ASSERT_TRUE(reply.answer);
    const nlohmann::json& answer = *reply.answer;
    EXPECT_EQ(answer["status"]["code"], 200);
    EXPECT_TRUE(answer["status"]["message"].is_string());
    // The server's time must fall between the two readings taken around the call. This works
    // because backend and test share one clock.
    EXPECT_GE(answer["time"].get<std::int64_t>(), before);
    EXPECT_LE(answer["time"].get<std::int64_t>(), after);

    const auto& resources = answer["resources"];
    const auto& helpers = resources["helper_objects"];
    ASSERT_TRUE(helpers.contains("level_order_main")) << resources.dump();
    const auto& order = helpers["level_order_main"];
    ExpectDocumentHeader(order, "level_order_main", "level_order");
    const auto ordered = order["ordered_level_ids"];
    ASSERT_EQ(ordered.size(), 10u);
    EXPECT_EQ(resources["order"], ordered) << "hits come in the level order";
    ASSERT_EQ(resources["hits"].size(), 10u);
    // Hits are an object keyed by level id, which carries no order of its own, so the loop follows
    // the ordered ids and looks each one up.
    for (const auto& id : ordered) {
        const auto& level = resources["hits"][id.get<std::string>()];
        ExpectDocumentHeader(level, id, "palvern_level");
        EXPECT_TRUE(level["category_id"].is_string()) << id;
        EXPECT_EQ(level["level_type"], "end_stage") << id;
        ASSERT_TRUE(level["client_id"].is_string()) << id;
        EXPECT_EQ(level["minigame_ids"], nlohmann::json::array({level["client_id"]})) << id;
    }
}

TEST_F(Levels, ASeedChangeUpdatesChangedLevelsAndRetiresDroppedOnes) {
    const Reply first = FetchLevels();
    ASSERT_EQ(first.Code(), 200);
    const auto& firstHits = first.Resources()["hits"];

    // The seed is built from documents the first backend served, so level_01_baby goes back
    // exactly as it was. Two of the ten levels remain, in reversed order.
    nlohmann::json seed = {
        {"level_order",
         {{"object_id", "level_order_main"}, {"ordered_level_ids", {"level_02_child", "level_01_baby"}}}},
        {"levels", {firstHits["level_01_baby"], firstHits["level_02_child"]}},
    };
    // Index 1 is level_02_child, by its place in the levels array and not in the order above. This
    // is the only level whose content changes.
    seed["levels"][1]["client_id"] = "Stage_Child_Renamed";
    RefBackend::BackendOptions options;
    options.seedFile = WriteSeed(seed);
    StartBackend(options);

    const Reply second = FetchLevels();
    ASSERT_EQ(second.Code(), 200) << second.text;
    const auto& hits = second.Resources()["hits"];
    EXPECT_EQ(second.Resources()["order"], nlohmann::json::array({"level_02_child", "level_01_baby"}));
    EXPECT_EQ(hits.size(), 2u) << "levels the seed dropped are no longer served";
    EXPECT_EQ(hits["level_02_child"]["client_id"], "Stage_Child_Renamed");
    // Only a real change moves updated_on. If every start stamped all levels anew, the check on
    // the unchanged level below would fail.
    EXPECT_GT(hits["level_02_child"]["updated_on"], firstHits["level_02_child"]["updated_on"]);
    EXPECT_EQ(hits["level_01_baby"]["updated_on"], firstHits["level_01_baby"]["updated_on"]) << "unchanged stays";
}

TEST_F(Levels, AnInconsistentSeedStopsTheStartWithAClearError) {
    struct Case {
        const char* what;
        nlohmann::json seed;
    };
    const nlohmann::json level = {{"object_id", "a"}, {"client_id", "Scene_A"}};
    // Each seed breaks one rule: an id in the order without a level, the same level listed twice,
    // no levels at all, or no order.
    const Case cases[] = {
        {"order names a missing level",
         {{"level_order", {{"ordered_level_ids", {"a", "missing"}}}}, {"levels", {level}}}},
        {"a level twice", {{"level_order", {{"ordered_level_ids", {"a"}}}}, {"levels", {level, level}}}},
        {"no levels", {{"level_order", {{"ordered_level_ids", nlohmann::json::array()}}}}},
        {"no order", {{"levels", {level}}}},
    };
    for (const Case& c : cases) {
        RefBackend::BackendOptions options;
        // A separate folder keeps these failing starts away from the database of the fixture's
        // backend, which is still running.
        options.dataDir = m_dir / "other";
        options.seedFile = WriteSeed(c.seed);
        RefBackend::ReferenceBackend backend(options);
        // Cleared for each case, so that the error of an earlier seed cannot satisfy the check
        // below.
        m_log.Clear();
        EXPECT_FALSE(backend.Start()) << c.what;
        EXPECT_TRUE(m_log.Contains(Engine::LogLevel::Error, "seed.json")) << c.what;
    }
}

TEST_F(Levels, OnlyGetIsServed) {
    // The call carries a valid player, so the method is the only thing wrong with it and 405
    // cannot stand for a failed sign-in.
    m_player = m_client->CreatePlayer();
    CallSpec post;
    post.method = "POST";
    post.path = "palvern/levels";
    post.player = &m_player;
    const Reply reply = m_client->Call(post);
    EXPECT_EQ(reply.httpStatus, 405);
    EXPECT_EQ(reply.Code(), 405);
}

}  // namespace
}  // namespace BackendTests
