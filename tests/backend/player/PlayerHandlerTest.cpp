// The player account against the reference backend: created on the first start,
// fetched on later ones, the advertising id and push token kept up to date.

#include <gtest/gtest.h>

#include <fstream>

#include "backend/clientab/ClientABTestSystem.h"
#include "backend/documents/types/Player.h"
#include "backend/events/ServerEvents.h"
#include "backend/player/PlayerHandler.h"
#include "core/registry/Zezarude.h"
#include "core/save/SaveDataManager.h"
#include "core/utils/HashUtils.h"
#include "engine/platform/AdvertisingIdentifier.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/PushNotifications.h"
#include "tests/backend/server/ServerFixture.h"

namespace ServerTests {
namespace {

using ZBServer::Player::PlayerHandler;
using PlayerPtr = std::shared_ptr<ZBServer::Requests::Player>;

// Plays several starts of the game within one test. The backend, the preferences and the save data
// stay, while Start replaces the queue, the registry groups and the handler, so whatever a second
// start knows must have been stored by the first.
class PlayerHandlerTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        ASSERT_TRUE(m_save.Initialise(nullptr));
        auto asset = std::make_shared<ZBServer::ClientAB::ClientABTestScriptable>();
        ZBServer::ClientAB::ClientABTest test;
        test.vantorID = "hint";
        // Two groups of equal weight, so a test may not assume which one is drawn, only that it is
        // one of them.
        test.groups = {{"drag", 1.0f}, {"heaven", 1.0f}};
        asset->clientABTests.push_back(test);
        m_clientAB.Initialise(asset, &m_save);
        // The events are static and outlive the test, so the listeners are registered under this
        // fixture and TearDown can remove them all by that key.
        ZBServer::Events::ServerEvents::NewPlayer.Add(this, [this](const PlayerPtr& player) {
            ++m_newPlayers;
            // Looked at inside the event, because afterwards the credentials would be there
            // whether or not they were stored first.
            m_credentialsStoredFirst = m_server->GetHasAuthPlayer() && m_prefs->HasKey("authPlayerId");
            m_lastPlayer = player;
        });
        ZBServer::Events::ServerEvents::GotPlayer.Add(this, [this](const PlayerPtr& player) {
            ++m_gotPlayers;
            m_lastPlayer = player;
        });
    }

    void TearDown() override {
        // The listeners capture this fixture and go first. The handler and the registry were both
        // given the server, so they are released before the base fixture's teardown.
        ZBServer::Events::ServerEvents::NewPlayer.RemoveAll(this);
        ZBServer::Events::ServerEvents::GotPlayer.RemoveAll(this);
        m_handler.reset();
        ZBCore::Zezarude::Instance().ReleaseAllGroups();
        ServerTest::TearDown();
    }

    // A start: a new queue on the same data, the server group, and a handler.
    void Start() {
        // What uses the server is let go before the server itself: first the handler, then the
        // registry's pointers, then the queue. Doing it the other way round would leave them
        // pointing at a destroyed server for a moment.
        m_handler.reset();
        ZBCore::Zezarude::Instance().ReleaseAllGroups();
        m_server.reset();
        ZBServer::Server::ServerSettings settings = Settings();
        settings.vendorId = [] { return std::string("vendor-7"); };
        m_server = std::make_unique<Server>(std::move(settings));
        m_server->Initialise(&m_delegate);
        // The registry gets the new server before the handler is initialised, so calls that find
        // the server through it do not meet an empty group.
        ZBCore::Zezarude::Instance().InitialiseServerZezarude(m_server.get(), &m_clientAB, nullptr);
        m_handler = std::make_unique<PlayerHandler>();
        PlayerHandler::Platform platform;
        platform.languageCode = [] { return std::string("de"); };
        platform.advertisingIdentifier = &Engine::AdvertisingIdentifier::Of(m_world.GetWorld());
        platform.pushNotifications = &Engine::PushNotifications::Of(m_world.GetWorld());
        m_handler->Initialise(*m_server, std::move(platform), &m_clientAB);
    }

    // Runs until the queue is idle again (every call answered).
    void Settle() {
        // Asks every item in the queue on each pass; one active item is enough to keep waiting. An
        // empty queue counts as idle, so a caller has to make sure that its request is already
        // queued.
        ASSERT_TRUE(RunUntil([&] {
            bool busy = false;
            m_server->GetRequestQueue().ForEach(
                [&](const std::string&, const auto& item) { busy = busy || ZBServer::Server::IsActive(item->status); });
            return !busy;
        }));
        m_world.Step(2);  // posted platform answers
    }

    // Declared before m_save, which holds a reference to this store: members are built in this
    // order and destroyed in reverse.
    std::unique_ptr<Engine::PreferenceStore> m_savePrefs = Engine::PreferenceStore::InMemory();
    ZBCore::SaveDataManager m_save{*m_savePrefs};
    ZBServer::ClientAB::ClientABTestSystem m_clientAB;
    std::unique_ptr<PlayerHandler> m_handler;
    // Start does not reset the counters, so after a second start m_newPlayers must still be 1.
    int m_newPlayers = 0;
    int m_gotPlayers = 0;
    bool m_credentialsStoredFirst = false;
    PlayerPtr m_lastPlayer;
};

TEST_F(PlayerHandlerTest, TheFirstStartCreatesThePlayerAndLaterStartsFetchIt) {
    Start();
    // The create runs from Initialise onwards; the test only turns the loop until the event
    // arrives.
    ASSERT_TRUE(RunUntil([&] { return m_newPlayers == 1; }));
    EXPECT_TRUE(m_credentialsStoredFirst) << "the credentials are stored before NewPlayer is heard";
    ASSERT_TRUE(m_lastPlayer);
    const std::string playerID = m_server->GetAuthPlayer();
    EXPECT_EQ(m_lastPlayer->objectID, playerID);
    EXPECT_FALSE(m_server->GetAuthDetails().authCreationKey().empty());

    // Looked up by method and path, so other calls made during the start do not disturb the count.
    const std::vector<RefBackend::LoggedCall> creates = m_backend->Calls().Find("POST", "users");
    ASSERT_EQ(creates.size(), 1u);
    const nlohmann::json& payload = creates[0].payload;
    EXPECT_EQ(payload.value("locale", ""), "de");
    EXPECT_EQ(payload.value("vendor_id", ""), "vendor-7");
    ASSERT_TRUE(payload.contains("client_ab_groups"));
    // The backend is told a letter and not the group's name. The letter follows the order of the
    // list: A is "drag" and B is "heaven", which the last check of this start compares with the
    // client's own view.
    const std::string letter = payload["client_ab_groups"].value("hint", "");
    EXPECT_TRUE(letter == "A" || letter == "B") << letter;
    // No player exists yet, so the create names none and carries no signature.
    EXPECT_FALSE(payload.contains("auth_player_id"));
    EXPECT_FALSE(payload.contains("request_data_hash")) << "nothing to sign with yet";
    EXPECT_EQ(m_clientAB.GetGroupIDFromTestID("hint"), std::optional<std::string>(letter == "A" ? "drag" : "heaven"));

    // Empties the backend's log, so the lookups below see the second start alone.
    m_backend->Calls().Clear();
    Start();
    ASSERT_TRUE(RunUntil([&] { return m_gotPlayers == 1; }));
    EXPECT_EQ(m_newPlayers, 1);
    EXPECT_EQ(m_lastPlayer->objectID, playerID);
    EXPECT_TRUE(m_backend->Calls().Find("POST", "users").empty()) << "no second create";
    const std::vector<RefBackend::LoggedCall> gets = m_backend->Calls().Find("GET", "users/" + playerID);
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(gets[0].playerId, playerID) << "signed with the stored credentials";
    // The id stands both in the path and in the signed arguments.
    EXPECT_EQ(gets[0].args["player_ids"], nlohmann::json::array({playerID}));
}

TEST_F(PlayerHandlerTest, TheAdvertisingIdIsSentHashedAndNeverWhenTrackingIsLimited) {
    struct Case {
        const char* identifier;
        bool sent;
    };
    // The order of the rows matters: the third repeats the second and is held back only because
    // the second has changed the player. The all-zero identifier stands for limited tracking and
    // must not go out even as a hash.
    const Case cases[] = {
        {"00000000-0000-0000-0000-000000000000", false},
        {"38400000-8cf0-11bd-b23e-10b96e40000d", true},
        {"38400000-8cf0-11bd-b23e-10b96e40000d", false},  // the player holds this hash now
    };
    Start();
    ASSERT_TRUE(RunUntil([&] { return m_newPlayers == 1; }));
    // Lets the calls of the start finish first, so none of them lands in the log of the first row.
    Settle();
    const std::string playerID = m_server->GetAuthPlayer();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.identifier);
        m_backend->Calls().Clear();
        // The other two arguments are the same for every row, so the identifier alone decides
        // whether an update is sent.
        m_handler->GotAdvertisingIdentifier(row.identifier, true, "");
        Settle();
        const std::vector<RefBackend::LoggedCall> updates = m_backend->Calls().Find("PUT", "users/" + playerID);
        ASSERT_EQ(updates.size(), row.sent ? 1u : 0u);
        if (row.sent) {
            // The identifier arrives in lower case, but the hash is taken over its upper-case
            // form; hashing it as it came would give another value.
            const std::string hash = ZBCore::HashUtils::CalculateMD5Hash("38400000-8CF0-11BD-B23E-10B96E40000D");
            EXPECT_EQ(updates[0].args.value("advertising_id", ""), hash);
            EXPECT_EQ(updates[0].code, 203);
            EXPECT_EQ(m_handler->GetPlayer()->advertisingID, hash) << "the answer's player is kept";
        }
    }
    // The desktop has no identifier: asked once this boot, it answers none and nothing goes out.
    EXPECT_EQ(Engine::AdvertisingIdentifier::Of(m_world.GetWorld()).RequestCount(), 1);
}

// The comparison is made against the player held by the handler, so the answer to the first update
// has to be kept before the same token can be recognised.
TEST_F(PlayerHandlerTest, APushTokenIsSentOnlyWhenItDiffersFromThePlayers) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return m_newPlayers == 1; }));
    Settle();
    const std::string playerID = m_server->GetAuthPlayer();
    Engine::PushNotifications& push = Engine::PushNotifications::Of(m_world.GetWorld());
    const std::size_t expected[] = {1, 0};  // the same token again sends nothing
    for (const std::size_t sent : expected) {
        m_backend->Calls().Clear();
        push.DeliverToken("token-1");
        // One step lets the token reach the handler. Without it the queue could still look idle
        // and Settle would return before an update was queued.
        m_world.Step(1);
        Settle();
        const auto updates = m_backend->Calls().Find("PUT", "users/" + playerID);
        ASSERT_EQ(updates.size(), sent);
        if (sent) {
            EXPECT_EQ(updates[0].args.value("push_notification_token", ""), "token-1");
        }
    }
    EXPECT_EQ(m_handler->GetPlayer()->pushNotificationToken, "token-1");
}

// This handler is never initialised: the segment ids are kept and turned into parameters without a
// server.
TEST_F(PlayerHandlerTest, SegmentIdsFromTheExtraDataGoWithTheNextPlayerCreatedEvent) {
    PlayerHandler handler;
    ZBServer::Events::ServerEvents::ExtraData.Add(&handler, &PlayerHandler::UpdatePlayerSegments);
    Engine::Json::Object extra;
    extra.Set("segment_ids", Engine::Json::Array{Engine::Json::Value("a"), Engine::Json::Value("b")});
    ZBServer::Events::ServerEvents::SendExtraDataEvent(extra);
    ZBServer::Events::ServerEvents::SendExtraDataEvent(Engine::Json::Object{});  // without the key: kept
    // Removed before the local handler goes out of scope, since the static event would otherwise
    // keep calling it.
    ZBServer::Events::ServerEvents::ExtraData.Remove(&handler, &PlayerHandler::UpdatePlayerSegments);
    EXPECT_EQ(handler.GetSegmentIDs(), (std::vector<std::string>{"a", "b"}));
    ZBServer::Requests::Player player;
    player.country = "DE";
    // The parameters come in a fixed order, the country first and then the segment ids as an
    // array.
    const std::vector<ZBCore::Param> params = handler.PlayerCreatedEventParams(player);
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].name, "country");
    EXPECT_EQ(*params[0].value.AsString(), "DE");
    EXPECT_EQ(params[1].name, "segment_ids");
    EXPECT_EQ(params[1].value.AsArray()->size(), 2u);
}

}  // namespace
}  // namespace ServerTests

namespace ServerTests {
namespace {

// A failed create is reported to the crash reporter, and nothing is stored.
class PlayerCreateFailure : public ServerTest {};

TEST_F(PlayerCreateFailure, TheCrashReporterHearsTheCodeAndStatus) {
    StartServer();
    // Makes the backend answer the create with status 500 and this message. Both must appear in
    // the report.
    RefBackend::Fault refused;
    refused.kind = RefBackend::FaultKind::Status;
    refused.status = 500;
    refused.message = "Out of players";
    refused.endpoint = "users";
    m_backend->Faults().Add(refused);
    Engine::CrashReporter reporter(m_dataDir.Path());
    PlayerHandler handler;
    PlayerHandler::Platform platform;
    platform.crashReporter = &reporter;
    handler.Initialise(*m_server, std::move(platform), nullptr);
    // A refused create raises no NewPlayer event, so the log line is what tells the test that the
    // failure has been handled.
    ASSERT_TRUE(RunUntil([&] { return m_log.Contains(Engine::LogLevel::Warning, "NewPlayerError"); }));
    EXPECT_FALSE(m_server->GetHasAuthPlayer());
    EXPECT_EQ(handler.GetPlayer(), nullptr);
    std::ifstream in(reporter.FilePath());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("NewPlayerError code: 500, status: Out of players"), std::string::npos) << text;
    // The first and the last occurrence differ only if the text is there at least twice.
    EXPECT_NE(text.find("NewPlayerError"), text.rfind("NewPlayerError")) << "the line and the non-fatal report";
}

}  // namespace
}  // namespace ServerTests
