// Client A/B tests: the weighted draw, the stored choice, and what the create call
// carries.

#include <gtest/gtest.h>

#include <map>

#include "backend/clientab/ClientABTestSystem.h"
#include "core/save/SaveDataManager.h"
#include "core/save/buckets/BucketClientAB.h"
#include "engine/prefs/PreferenceStore.h"

namespace BackendTest {
namespace {

using ZBServer::ClientAB::ClientABTest;
using ZBServer::ClientAB::ClientABTestScriptable;
using ZBServer::ClientAB::ClientABTestSystem;

// Checks how an installation lands in a group of an A/B test: a seeded weighted draw picks the
// group, the object for the create call carries a letter for its position, and the save data keeps
// the clientID that the game reads. The helper builds one test from ID and weight pairs; tests
// then travel in a shared asset to a system that also holds a pointer to initialised save data.
// Seeding follows Initialise and comes before AssignGroups, so the draws can be repeated.
ClientABTest MakeTest(std::string id, std::vector<std::pair<std::string, float>> groups, bool assignPlayers = true) {
    ClientABTest test;
    test.vantorID = std::move(id);
    test.assignPlayers = assignPlayers;
    for (auto& [clientID, weight] : groups) test.groups.push_back({std::move(clientID), weight});
    return test;
}

class ClientABTestSystemTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_save.Initialise(nullptr)); }

    // Sets up the single m_system member again and returns a reference to it, so references from
    // two calls in one test name the same object.
    ClientABTestSystem& System(std::vector<ClientABTest> tests, std::uint64_t seed = 1) {
        auto asset = std::make_shared<ClientABTestScriptable>();
        asset->clientABTests = std::move(tests);
        m_system.Initialise(std::move(asset), &m_save);
        m_system.SeedDraws(seed);
        return m_system;
    }

    std::unique_ptr<Engine::PreferenceStore> m_prefs = Engine::PreferenceStore::InMemory();
    // Built on the store above and pointed to by the system below. Members are destroyed in
    // reverse order, so this order keeps each one alive as long as its user.
    ZBCore::SaveDataManager m_save{*m_prefs};
    ClientABTestSystem m_system;
};

TEST_F(ClientABTestSystemTest, WeightsOneAndThreeGiveAboutAQuarterTheFirstGroup) {
    std::map<std::string, int> letters;
    std::map<std::string, int> clientIDs;
    constexpr int kInstallations = 4000;
    // Each seed plays one installation with its own store. With a shared store the first choice
    // would be kept, and AssignGroups would return nothing from the second round on.
    for (int seed = 1; seed <= kInstallations; ++seed) {
        ClientABTestSystem system;
        auto asset = std::make_shared<ClientABTestScriptable>();
        asset->clientABTests = {MakeTest("t", {{"small", 1.0f}, {"large", 3.0f}})};
        auto prefs = Engine::PreferenceStore::InMemory();
        ZBCore::SaveDataManager save(*prefs);
        ASSERT_TRUE(save.Initialise(nullptr));
        system.Initialise(asset, &save);
        system.SeedDraws(static_cast<std::uint64_t>(seed));
        const std::optional<Engine::Json::Object> groups = system.AssignGroups();
        ASSERT_TRUE(groups);
        ++letters[*groups->Find("t")->AsString()];
        ++clientIDs[system.GetGroupIDFromTestID("t").value_or("?")];
    }
    EXPECT_EQ(letters.size(), 2u);
    // Weight 1 of 1 + 3 predicts 1000 of 4000, give or take 100. The standard deviation is about
    // 27, so an even split or a swapped order falls far outside.
    EXPECT_NEAR(letters["A"], kInstallations / 4.0, kInstallations / 40.0) << "weight 1 of 4";
    EXPECT_EQ(letters["A"] + letters["B"], kInstallations);
    EXPECT_EQ(clientIDs["small"], letters["A"]) << "the backend hears the letter, the game reads the clientID";
    EXPECT_EQ(clientIDs["large"], letters["B"]);
}

TEST_F(ClientABTestSystemTest, OnlyOpenTestsAreAssignedAndAChoiceIsKept) {
    // The stored "earlier" is not among the groups of "kept", which shows that a stored choice is
    // not checked against the current group list.
    m_save.SetString(ZBCore::BucketClientAB::AB_TEST_GROUP, "kept", "earlier");
    ClientABTestSystem& system = System({MakeTest("open", {{"a", 1.0f}, {"b", 1.0f}}), MakeTest("", {{"x", 1.0f}}),
                                         MakeTest("closed", {{"c", 1.0f}}, false), MakeTest("kept", {{"d", 1.0f}})});
    const std::optional<Engine::Json::Object> groups = system.AssignGroups();
    ASSERT_TRUE(groups);
    EXPECT_EQ(groups->Size(), 1u);
    EXPECT_TRUE(groups->Contains("open"));
    EXPECT_EQ(system.GetGroupIDFromTestID("closed"), std::nullopt) << "assignPlayers false";
    EXPECT_EQ(system.GetGroupIDFromTestID("kept"), std::optional<std::string>("earlier"));
    EXPECT_EQ(system.GetGroupIDFromTestID(""), std::nullopt);
    const std::optional<std::string> open = system.GetGroupIDFromTestID("open");
    ASSERT_TRUE(open);

    // The choice is stored (and flushed): a later assignment keeps it and sends nothing.
    EXPECT_EQ(system.AssignGroups(), std::nullopt);
    // A second manager over the same store sees what reached the store, not what m_save merely
    // holds in memory.
    ZBCore::SaveDataManager reloaded(*m_prefs);
    ASSERT_TRUE(reloaded.Initialise(nullptr));
    EXPECT_EQ(reloaded.GetString(ZBCore::BucketClientAB::AB_TEST_GROUP, "open", ""), *open);
}

TEST_F(ClientABTestSystemTest, NothingToAssignSendsNoGroups) {
    EXPECT_EQ(System({}).AssignGroups(), std::nullopt);
    ClientABTestSystem withoutAsset;
    withoutAsset.Initialise(std::shared_ptr<const ClientABTestScriptable>(), &m_save);
    EXPECT_EQ(withoutAsset.AssignGroups(), std::nullopt);
    EXPECT_EQ(withoutAsset.GetGroupIDFromTestID("anything"), std::nullopt);
}

TEST_F(ClientABTestSystemTest, TheDrawWalksTheGroupsInOrderAndAnEmptyTestGivesTheLetterAfterTheLast) {
    ClientABTestSystem& system = System({});
    std::string letter;
    EXPECT_EQ(system.SelectGroupForTest(MakeTest("t", {}), letter), "");
    EXPECT_EQ(letter, "A") << "the letter after no groups";
    EXPECT_EQ(system.SelectGroupForTest(MakeTest("t", {{"only", 0.0f}}), letter), "only") << "r = 0 <= 0";
    EXPECT_EQ(letter, "A");
    // The running weights are 0, 2 and 2. A draw above 0 passes the first group and stops at the
    // second, hence B; the last group adds no weight and is not reached.
    EXPECT_EQ(system.SelectGroupForTest(MakeTest("t", {{"never", 0.0f}, {"always", 2.0f}, {"late", 0.0f}}), letter),
              "always");
    EXPECT_EQ(letter, "B");
}

}  // namespace
}  // namespace BackendTest
