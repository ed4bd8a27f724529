// Levels through the facade's server group.

#include "backend/documents/levels/Level.h"
#include "backend/documents/levels/LevelOrder.h"
#include "backend/requests/LevelRequest.h"
#include "core/registry/Zezarude.h"
#include "tests/backend/server/ServerFixture.h"

namespace ServerTests {
namespace {

using ZBServer::Requests::CacheSearchCriteria;

class LevelRequestTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        StartServer();
        CreatePlayer();
        // The facade gets a plain pointer to the server, so this comes after StartServer has made
        // it. GetLevels reaches the queue through this group.
        ZBCore::Zezarude::Instance().InitialiseServerZezarude(m_server.get(), nullptr, nullptr);
    }
    void TearDown() override {
        // The groups go before the base fixture is torn down; the other way round, the facade,
        // which is a single shared instance, could be left pointing at a server that no longer
        // exists.
        ZBCore::Zezarude::Instance().ReleaseAllGroups();
        ServerTest::TearDown();
    }
};

TEST_F(LevelRequestTest, GetLevelsFetchesTheLevelsInTheirOrderWithTheOrderAsHelper) {
    ZBServer::Requests::BaseOptions options;
    options.requestGroupId = "levels";
    options.cacheTimeOut = 5000;
    HandlerPtr answer;
    int errors = 0;
    const std::string key = GameRequests::LevelRequest::GetLevels(
        options, CacheSearchCriteria::For<GameRequests::Level>(),
        {CacheSearchCriteria::For<GameRequests::LevelOrder>()}, [&](const Engine::Json::Object&) { ++errors; },
        [&](const HandlerPtr& handler) { answer = handler; }, {});
    ASSERT_FALSE(key.empty());
    // The call is inspected before the first RunUntil, while it still stands in the queue. item
    // refers to the queue's entry, so it is not read again once the queue has run.
    const auto& item = *m_server->GetRequestQueue().Find(key);
    EXPECT_EQ(item->request.method, "GET");
    EXPECT_EQ(item->request.endpoint, "palvern/levels");
    EXPECT_TRUE(item->request.cacheToDisk);
    EXPECT_EQ(item->cacheTimeout, 5000);
    EXPECT_EQ(item->callbacks.front().group, "levels");
    // Nothing above sets sort_by; it comes from the default of BaseOptions, which shows that the
    // options were written into the arguments.
    EXPECT_NE(item->request.requestData.args.Find("sort_by"), nullptr);

    EXPECT_EQ(ZBCore::Zezarude::Server()->GetPlayerID(), m_server->GetAuthPlayer());
    EXPECT_EQ(ZBCore::Zezarude::Server()->GetInstallID(), m_server->GetInstallID());
    EXPECT_TRUE(ZBCore::Zezarude::Server()->GetHasAuthPlayer());
    EXPECT_TRUE(ZBCore::Zezarude::Server()->GetIsLiveEnvironment());
    // Either callback ends the wait, so an error fails at the next line and does not use up the
    // whole waiting time.
    ASSERT_TRUE(RunUntil([&] { return answer || errors; }));
    ASSERT_TRUE(answer);
    const auto order = answer->GetHelperObject<GameRequests::LevelOrder>();
    ASSERT_TRUE(order && order->orderedLevelIDs);
    ASSERT_EQ(order->orderedLevelIDs->size(), 10u);
    // The hits are looked up by the ids the LevelOrder lists, so its first id leads to the first
    // level.
    const auto first = answer->GetHit<GameRequests::Level>(order->orderedLevelIDs->front());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->clientID, "Stage_Baby_Nursery");
    EXPECT_TRUE(answer->ShouldWriteToDisk()) << "levels are kept in the cache file";
}

TEST_F(LevelRequestTest, WithoutTheServerGroupNothingIsQueued) {
    // This undoes the fixture's set-up. TearDown releases the groups a second time, so releasing
    // with none left has to work.
    ZBCore::Zezarude::Instance().ReleaseAllGroups();
    bool heard = false;
    // An empty key and a logged error are the only signs of the failure; neither callback is
    // called.
    EXPECT_TRUE(GameRequests::LevelRequest::GetLevels(
                    {}, {}, {}, [&](const auto&) { heard = true; }, [&](const auto&) { heard = true; }, {})
                    .empty());
    EXPECT_TRUE(m_log.Contains(Engine::LogLevel::Error, "before start-up"));
    EXPECT_FALSE(heard);
}

}  // namespace
}  // namespace ServerTests
