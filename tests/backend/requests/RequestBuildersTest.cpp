// Every request builder against the reference backend: the call it describes (method,
// path, arguments, payload and flags) and a signature the backend accepts.

#include "backend/documents/types/Player.h"
#include "backend/documents/types/XPromoExtensions.h"
#include "backend/requests/PlayersRequest.h"
#include "backend/requests/ServiceRequests.h"
#include "core/registry/Zezarude.h"
#include "engine/json/JsonText.h"
#include "tests/backend/server/ServerFixture.h"

namespace ServerTests {
namespace {

using namespace ZBServer::Requests;

// Each test follows one pattern: fill the options, call the builder, look at the queued item
// through Item, then let Answered run it and compare what the backend logged. The player exists
// beforehand, so the calls can be signed.
class RequestBuilders : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        StartServer();
        CreatePlayer();
        // Builders that take no server argument find it through this registry group, so it must be
        // filled before a test calls them.
        ZBCore::Zezarude::Instance().InitialiseServerZezarude(m_server.get(), nullptr, nullptr);
        // Creating the player has logged calls of its own; without clearing them Answered would
        // count more than one.
        m_backend->Calls().Clear();
    }
    void TearDown() override {
        // The registry points at the fixture's server, so it is emptied before the base teardown.
        ZBCore::Zezarude::Instance().ReleaseAllGroups();
        ServerTest::TearDown();
    }

    // The reference leads into an item owned by the queue. Tests read it before calling Answered,
    // which flushes the queue.
    const ZBServer::Server::ServerQueueItem& Item(const std::string& key) {
        const auto* found = m_server->GetRequestQueue().Find(key);
        EXPECT_NE(found, nullptr) << "nothing queued";
        return **found;
    }

    // Runs the queued call to its end; the backend's record of it.
    RefBackend::LoggedCall Answered(const std::string& key, Outcome& outcome) {
        // Done covers failure as well as success, so a refused call ends the wait and is reported
        // with its code and status below.
        EXPECT_TRUE(RunUntil([&] { return outcome.Done(); }));
        EXPECT_EQ(outcome.finished, 1) << outcome.ErrorCode() << " " << outcome.ErrorStatus();
        // The whole log must hold just this call. A test that makes a second one has to clear the
        // log in between.
        const std::vector<RefBackend::LoggedCall> calls = m_backend->Calls().Calls();
        EXPECT_EQ(calls.size(), 1u);
        m_server->FlushQueue();
        (void)key;
        // An empty log gives a blank record, so the caller's comparisons fail instead of reading
        // past an empty list.
        return calls.empty() ? RefBackend::LoggedCall{} : calls.back();
    }

    // Callbacks that record into `outcome`.
    PlayersRequest::ErrorCallback OnError(Outcome& outcome) {
        // Holds a reference to the outcome, which must live until the call is answered; the tests
        // keep it in the same scope as the call.
        return [&outcome](const Engine::Json::Object& error) {
            ++outcome.errors;
            outcome.error = error;
        };
    }
    PlayersRequest::HandlerCallback OnFinished(Outcome& outcome) {
        // Counts the calls instead of setting a flag, so an answer delivered twice would be
        // noticed.
        return [&outcome](const HandlerPtr& handler) {
            ++outcome.finished;
            outcome.handler = handler;
        };
    }

    std::string PlayerID() const { return m_server->GetAuthPlayer(); }
};

// Reading the own player has to work while other requests are held back, hence the flag on the
// request that lets it pass the freeze.
TEST_F(RequestBuilders, GetUsersReadsTheOwnPlayerEvenWhileFrozen) {
    UsersOptions options;
    options.m_playerIDs = {PlayerID()};
    options.requestGroupId = "players";
    options.cacheTimeOut = 250;
    // Set before the builder is called, because the point is whether the call is queued at all.
    m_server->GetAuthDetails().SetFreezeRequests(true);
    Outcome outcome;
    const std::string key =
        PlayersRequest::GetUsers(*m_server, PlayerID(), options, OnError(outcome), OnFinished(outcome), {});
    ASSERT_NE(m_server->GetRequestQueue().Find(key), nullptr) << "queued although requests are frozen";
    const auto& item = Item(key);
    EXPECT_EQ(item.request.method, "GET");
    EXPECT_EQ(item.uri, m_server->GetBaseURI() + "users/" + PlayerID());
    // These are read from the waiting item, since a flag such as this one belongs to the queue and
    // would not show in the backend's record.
    EXPECT_TRUE(item.request.ignoreFrozenRequestsFlag);
    EXPECT_FALSE(item.request.cacheToDisk);
    EXPECT_EQ(item.cacheTimeout, 250);
    EXPECT_EQ(item.callbacks.front().group, "players");
    const RefBackend::LoggedCall call = Answered(key, outcome);
    EXPECT_EQ(call.path, "users/" + PlayerID());
    EXPECT_EQ(call.playerId, PlayerID()) << "signed and accepted";
    EXPECT_EQ(call.args["player_ids"], nlohmann::json::array({PlayerID()}));
    // The test never sets a sort order; its presence shows that the arguments common to all option
    // types are sent along with the player ids.
    EXPECT_EQ(call.args["sort_by"], "new") << "the base options come first";
    EXPECT_EQ(outcome.handler->GetHitFromIndex<Player>(0)->objectID, PlayerID());
}

// An option left empty must be absent from the arguments, not sent as an empty text, which could
// be taken as a wish to clear the stored value.
TEST_F(RequestBuilders, UpdateUserSendsOnlyTheOptionsThatAreSet) {
    UpdateOptions options;
    options.m_countryCode = "DE";
    options.m_notificationToken = "push-1";
    options.m_adjustID = "adj";
    Outcome outcome;
    // No server is passed: this builder takes it from the registry that SetUp filled.
    const std::string key = PlayersRequest::UpdateUser(PlayerID(), options, OnError(outcome), OnFinished(outcome), {});
    EXPECT_EQ(Item(key).request.method, "PUT");
    EXPECT_FALSE(Item(key).request.cacheToDisk);
    const RefBackend::LoggedCall call = Answered(key, outcome);
    EXPECT_EQ(call.method, "PUT");
    EXPECT_EQ(call.path, "users/" + PlayerID());
    EXPECT_EQ(call.code, 203);
    EXPECT_EQ(call.args["country"], "DE");
    EXPECT_EQ(call.args["push_notification_token"], "push-1");
    EXPECT_EQ(call.args["adjust_id"], "adj");
    // Checks that the key is missing altogether, not merely that its value is empty.
    for (const char* unset : {"name", "facebook_id", "advertising_id", "vendor_id", "facebook_auth_code"}) {
        EXPECT_FALSE(call.args.contains(unset)) << unset;
    }
    // The answer carries the changed player, so the caller can take the new state from it without
    // another read.
    const auto player = outcome.handler->GetHitFromIndex<Player>(0);
    EXPECT_EQ(player->country, "DE");
    EXPECT_EQ(player->pushNotificationToken, "push-1");
}

// Unlike the single options of a user update, the nested record is sent with every field, the
// unset ones as empty texts.
TEST_F(RequestBuilders, TheAcquisitionRecordGoesWhole) {
    UpdatePlayerAcquisitionDataOptions options;
    options.m_playerID = PlayerID();
    options.m_acquisition = std::make_shared<Acquisition>();
    options.m_acquisition->source = "store";
    options.m_acquisition->campaign = "launch";
    Outcome outcome;
    const std::string key =
        PlayersRequest::UpdatePlayerAcquisitionData(options, OnError(outcome), OnFinished(outcome), {});
    EXPECT_EQ(Item(key).cacheTimeout, 0);
    const RefBackend::LoggedCall call = Answered(key, outcome);
    EXPECT_EQ(call.method, "PUT");
    // Comparing the whole object also catches an additional field; the order of the keys does not
    // count.
    const nlohmann::json expected = {
        {"status", ""}, {"source", "store"}, {"source_hash", ""}, {"campaign", "launch"}, {"campaign_hash", ""}};
    EXPECT_EQ(call.args["acquisition"], expected);
    const auto player = outcome.handler->GetHitFromIndex<Player>(0);
    // One record is sent, but the player holds its acquisitions as a list, so the answer is read
    // as a list of one.
    ASSERT_TRUE(player->acquisition && player->acquisition->size() == 1u);
    EXPECT_EQ((*player->acquisition)[0]->campaign, "launch");
}

// The login facts are looked up in the payload itself and not in args, which is where the other
// builders' arguments are found.
TEST_F(RequestBuilders, SocialLoginPutsTheLoginFactsBesideTheSignedData) {
    FBAuthOptions options;
    options.m_authPlayer = PlayerID();
    options.m_facebookID = "fb-1";
    options.m_businessToken = "biz";
    options.m_authToken = "code";
    options.m_installID = m_server->GetInstallID();
    options.m_locale = "de";
    options.m_gameID = "palvern";
    options.m_gameEditionID = "android";
    options.m_gameEditionVersion = "1.0.0.1493";
    Outcome outcome;
    const std::string key = PlayersRequest::FacebookaAuthenticate(options, OnError(outcome), OnFinished(outcome), {});
    // The path is fixed and does not contain the player; who is signing in follows from the signed
    // credentials.
    EXPECT_EQ(Item(key).uri, m_server->GetBaseURI() + "users/facebook-authenticate");
    const RefBackend::LoggedCall call = Answered(key, outcome);
    EXPECT_EQ(call.method, "POST");
    EXPECT_EQ(call.path, "users/facebook-authenticate");
    EXPECT_EQ(call.playerId, PlayerID());
    EXPECT_EQ(call.payload["facebook_id"], "fb-1");
    EXPECT_EQ(call.payload["facebook_auth_code"], "code");
    EXPECT_EQ(call.payload["game_edition_version"], "1.0.0.1493");
    // The answer names the same player that made the call.
    EXPECT_EQ(outcome.handler->GetHitFromIndex<Player>(0)->objectID, PlayerID());
}

// Consent must not get lost: the request is kept for a retry from disk and passes a freeze.
TEST_F(RequestBuilders, AConsentUpdateIsSavedForARestartAndNotFrozen) {
    auto element = std::make_shared<GDPRConsentRecord::Element>();
    element->consentID = "privacy-v3";
    element->status = "consented";
    element->deviceTime = 1700000000000;
    GDPROptions options;
    options.m_consentList = {element};
    Outcome outcome;
    const std::string key = GDPR::Update(options, OnError(outcome), OnFinished(outcome), {});
    const auto& item = Item(key);
    EXPECT_TRUE(item.request.retryRequestFromDisk);
    EXPECT_TRUE(item.request.ignoreFrozenRequestsFlag);
    // The options name no group, so the callback is filed under the empty one.
    EXPECT_EQ(item.callbacks.front().group, "");
    EXPECT_EQ(item.cacheTimeout, 0);
    EXPECT_EQ(item.uri, m_server->GetBaseURI() + "gdpr/consent");
    const RefBackend::LoggedCall call = Answered(key, outcome);
    EXPECT_EQ(call.method, "PUT");
    EXPECT_EQ(call.code, 203);
    // The element goes out with just these three fields, the time as a number and not as text.
    const nlohmann::json expected = {
        {"consent_id", "privacy-v3"}, {"status", "consented"}, {"device_time", 1700000000000}};
    EXPECT_EQ(call.args["consent_list"], nlohmann::json::array({expected}));
    const auto record = outcome.handler->GetHitFromIndex<GDPRConsentRecord>(0);
    // The answer is one record that holds the list of consents, so both are checked before the
    // first entry is read.
    ASSERT_TRUE(record && record->consents);
    EXPECT_EQ((*record->consents)[0]->consentID, "privacy-v3");
}

TEST_F(RequestBuilders, AnalyticsEventsGoInOneBatch) {
    struct Case {
        bool force;
    };
    // Options and outcome are made anew in each round, so the second cannot inherit an event or a
    // count from the first.
    for (const Case row : {Case{false}, Case{true}}) {
        SCOPED_TRACE(row.force);
        AnalyticsOptions options;
        Engine::Json::Object event;
        event.Set("event_type", row.force ? "forced" : "plain");
        event.Set("order", 0);
        // The options hold a list, so several events can share one call; the backend finds this
        // one at index 0 of "events".
        options.m_events.emplace_back(event);
        options.m_forceRecordAnalytics = row.force;
        options.requestGroupId = "analytics";
        Outcome outcome;
        const std::string key = ServerAnalytics::Send(options, OnError(outcome), OnFinished(outcome), {});
        // Like consent, events survive a restart and are sent during a freeze.
        EXPECT_TRUE(Item(key).request.retryRequestFromDisk);
        EXPECT_TRUE(Item(key).request.ignoreFrozenRequestsFlag);
        EXPECT_EQ(Item(key).callbacks.front().group, "analytics");
        const RefBackend::LoggedCall call = Answered(key, outcome);
        EXPECT_EQ(call.method, "POST");
        EXPECT_EQ(call.path, "analytics_events");
        EXPECT_EQ(call.code, 201);
        EXPECT_EQ(call.args["events"][0]["event_type"], row.force ? "forced" : "plain");
        // The key appears only when the flag is set; a false value is left out and not sent as
        // false.
        EXPECT_EQ(call.args.contains("force_record_analytics"), row.force);
        // Needed for the second round, because Answered expects a single call in the log.
        m_backend->Calls().Clear();
    }
}

// The impression data happens to be JSON but travels as an opaque string. The space after the
// colon must come back unchanged, which would not be certain if the text were parsed and written
// again.
TEST_F(RequestBuilders, AnImpressionCarriesItsDataAsText) {
    MopubILDROptions options;
    options.m_vendorID = "vendor";
    options.m_impressionData = R"({"revenue": 0.5})";
    options.m_deviceTime = 1700000000456;
    options.m_adUniqueID = "ad-9";
    Outcome outcome;
    const std::string key = AdsRequests::MopubILRD(options, OnError(outcome), OnFinished(outcome), {});
    EXPECT_FALSE(Item(key).request.cacheToDisk);
    EXPECT_EQ(Item(key).cacheTimeout, 0);
    const RefBackend::LoggedCall call = Answered(key, outcome);
    EXPECT_EQ(call.path, "mopub-impressions");
    EXPECT_EQ(call.args["ildr_response"], R"({"revenue": 0.5})");
    // The time keeps its last three digits, 456, so it is sent in milliseconds and not rounded to
    // seconds.
    EXPECT_EQ(call.args["device_time_ms"], 1700000000456);
    EXPECT_EQ(call.args["client_unique_id"], "ad-9");
    EXPECT_EQ(call.args["vendor_id"], "vendor");
}

// One answer delivers two kinds of document: the plan is a hit, found by index, and the creative
// it needs comes as a helper object, found by its type.
TEST_F(RequestBuilders, TheCrossPromotionQueryReadsIntoItsDocuments) {
    XPromoOptions options;
    options.m_zembleSDKVersion = "4.6.3";
    options.cacheTimeOut = 1000;
    Outcome outcome;
    const std::string key = XPromoRequest::RequestXPromo(options, OnError(outcome), OnFinished(outcome), {});
    // The timeout given in the options reaches the queued item, while nothing is written to disk.
    EXPECT_EQ(Item(key).cacheTimeout, 1000);
    EXPECT_FALSE(Item(key).request.cacheToDisk);
    const RefBackend::LoggedCall call = Answered(key, outcome);
    EXPECT_EQ(call.method, "GET");
    EXPECT_EQ(call.path, "xpromo/query");
    EXPECT_EQ(call.args["zemble_sdk_version"], "4.6.3");
    const auto plan = outcome.handler->GetHitFromIndex<XPromoStruct>(0);
    ASSERT_TRUE(plan && plan->orderedCampaigns);
    EXPECT_EQ(XPromoCampaignExtensions::GetCampaignType(*(*plan->orderedCampaigns)[0]), CampaignType::ORDERED);
    const auto creative = outcome.handler->GetHelperObject<XPromoCreative>();
    ASSERT_TRUE(creative && creative->stages);
    // The documents are read through the same extension functions that the game uses, so the texts
    // in the answer and their enumerations have to agree.
    EXPECT_EQ(XPromoCreativeExtensions::GetTimerValue(*(*creative->stages)[0], TimerType::CLOSE), 3000);
    EXPECT_EQ(XPromoCreativeExtensions::GetAdType(*creative), AdType::INTERSTITIAL);
}

// An empty key is how the caller learns that nothing was queued. The error goes to the log and no
// callback is needed, so empty ones are passed.
TEST_F(RequestBuilders, WithoutTheServerGroupTheFacadeCallsAreNotQueued) {
    // Undoes what SetUp registered; the server itself still exists, but these builders can no
    // longer find it.
    ZBCore::Zezarude::Instance().ReleaseAllGroups();
    EXPECT_TRUE(GDPR::Update({}, {}, {}, {}).empty());
    EXPECT_TRUE(PlayersRequest::UpdateUser(PlayerID(), {}, {}, {}, {}).empty());
    EXPECT_TRUE(m_log.Contains(Engine::LogLevel::Error, "before start-up"));
}

}  // namespace
}  // namespace ServerTests

namespace ServerTests {
namespace {

// The create call as the queue's first call of an installation.
class CreateUserRequest : public ServerTest {};

TEST_F(CreateUserRequest, CreatesWithoutAPlayerAndStoresTheCredentialsBeforeTheCaller) {
    // Starts the server by hand because the vendor id must be in the settings before the server is
    // built from them.
    ZBServer::Server::ServerSettings settings = Settings();
    settings.vendorId = [] { return std::string("vendor-1"); };
    m_server = std::make_unique<Server>(std::move(settings));
    m_server->Initialise(&m_delegate);
    Engine::Json::Object groups;
    groups.Set("start_screen_hint", "B");
    Outcome outcome;
    // Set inside the callback: only there can the test tell whether the credentials were stored
    // before the caller was told or afterwards.
    bool storedFirst = false;
    const std::string key = PlayersRequest::CreateUser(
        *m_server, "pt", [&](const Engine::Json::Object& error) { ++outcome.errors, outcome.error = error; },
        [&](const HandlerPtr& handler) {
            ++outcome.finished;
            outcome.handler = handler;
            storedFirst = m_server->GetHasAuthPlayer() && !m_server->GetAuthDetails().authCreationKey().empty();
        },
        {}, groups);
    // Read before the loop runs, while the item is still waiting in the queue.
    const auto& item = **m_server->GetRequestQueue().Find(key);
    EXPECT_EQ(item.request.method, "POST");
    // Without a player there is nothing to sign with, and this flag marks the request to go ahead
    // all the same.
    EXPECT_TRUE(item.request.forceDoRequest);
    EXPECT_EQ(item.cacheTimeout, 0);
    ASSERT_TRUE(RunUntil([&] { return outcome.Done(); }));
    ASSERT_EQ(outcome.finished, 1) << outcome.ErrorStatus();
    EXPECT_TRUE(storedFirst);
    const auto calls = m_backend->Calls().Find("POST", "users");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].payload["locale"], "pt");
    EXPECT_EQ(calls[0].payload["vendor_id"], "vendor-1");
    // The chosen groups are sent as they were given, test name to letter.
    EXPECT_EQ(calls[0].payload["client_ab_groups"], nlohmann::json({{"start_screen_hint", "B"}}));
    EXPECT_EQ(calls[0].code, 201);
}

TEST_F(CreateUserRequest, WithoutGroupsTheCreateCarriesNoClientABGroups) {
    StartServer();
    Outcome outcome;
    // nullopt means that no groups were handed over at all; the payload must then lack the key
    // instead of carrying an empty object.
    PlayersRequest::CreateUser(
        *m_server, "en", [&](const Engine::Json::Object&) { ++outcome.errors; },
        [&](const HandlerPtr&) { ++outcome.finished; }, {}, std::nullopt);
    ASSERT_TRUE(RunUntil([&] { return outcome.Done(); }));
    const auto calls = m_backend->Calls().Find("POST", "users");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].payload.contains("client_ab_groups"));
    EXPECT_EQ(calls[0].payload["locale"], "en");
}

// Both parts are needed for later signatures, so half an answer must count as a failure. Storing
// only one of them would make the next start believe that it already has a player.
TEST_F(CreateUserRequest, AnAnswerWithoutPlayerIdOrCreationKeyStoresNothing) {
    StartServer();
    struct Case {
        const char* resources;
        const char* missing;
    };
    // The rows lack the creation key, the player id, and both. The text in the second column is
    // looked for in the error's status.
    const Case cases[] = {
        {R"({"hits": {"p1": {"object_type": "player", "object_id": "p1"}}, "order": ["p1"]})", "a creation key"},
        {R"({"hits": {}, "order": [], "creation_key": "k"})", "a player id"},
        {R"({"hits": {}, "order": []})", "a player id and a creation key"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.resources);
        const auto resources = Engine::Json::Read(row.resources);
        ASSERT_TRUE(resources && resources->AsObject());
        // The answer is built from text and handed over directly, so the check does not depend on
        // the backend producing a broken one.
        auto handler = std::make_shared<ResponseObjectHandler>(*resources->AsObject(), m_server->GetServerCache());
        int succeeded = 0;
        Engine::Json::Object error;
        // Stands between the answer and the caller's callbacks: it stores the credentials and
        // passes success on, or turns an incomplete answer into an error.
        const NewUserCreatedInterupt interrupt(
            *m_server, [&](const HandlerPtr&) { ++succeeded; }, [&](const Engine::Json::Object& e) { error = e; });
        interrupt(handler);
        EXPECT_EQ(succeeded, 0);
        ASSERT_NE(error.Find("status"), nullptr);
        EXPECT_NE(error.Find("status")->AsString()->find(row.missing), std::string::npos);
        EXPECT_FALSE(m_server->GetHasAuthPlayer());
        // A key with an empty value is accepted as well as a missing one, since neither names a
        // player.
        EXPECT_FALSE(m_prefs->HasKey("authPlayerId") && !m_prefs->GetString("authPlayerId", "").empty());
    }
    EXPECT_TRUE(m_log.Contains(Engine::LogLevel::Error, "the next start tries again"));
}

}  // namespace
}  // namespace ServerTests
