// The service's whole surface beside players and levels: the settings from a file
// (reread when it changes), consent records, analytics events and ad impressions in
// SQLite, the cross-promotion answer, social login, and per-player extra data set
// through the admin call.

#include <sqlite3.h>

#include <fstream>

#include "tests/app/backend/BackendFixture.h"

namespace BackendTests {
namespace {

// Gives each test a backend running on a settings file, and one player. The helpers call as that
// player, reach the admin paths without a payload, or read the backend's SQLite file directly.
class ServiceEndpoints : public BackendTest {
protected:
    // The file is written before the backend starts, so the first answer can already come from it.
    // The player comes last because creating one is itself a call to the running service.
    void SetUp() override {
        WriteSettings(R"({"abGroup": "b", "ratingsSettings": {"enabled": true}})");
        RefBackend::BackendOptions options;
        options.settingsFile = m_settingsFile;
        StartBackend(std::move(options));
        m_player = m_client->CreatePlayer();
    }

    // Replaces the whole text. The stream closes on return, so the file is complete before the
    // next call asks for the settings.
    void WriteSettings(const std::string& text) {
        std::ofstream out(m_settingsFile, std::ios::binary | std::ios::trunc);
        out << text;
    }

    // Signs with whatever m_player holds at the time of the call, so a test that replaces the
    // backend's data must replace m_player first.
    Reply CallAs(const char* method, const std::string& path, nlohmann::json args = nlohmann::json::object(),
                 nlohmann::json extraPayload = nlohmann::json::object()) {
        CallSpec spec;
        spec.method = method;
        spec.path = path;
        spec.args = std::move(args);
        spec.extraPayload = std::move(extraPayload);
        spec.player = &m_player;
        return m_client->Call(spec);
    }

    nlohmann::json Settings() {
        const Reply reply = CallAs("GET", "games-settings");
        EXPECT_EQ(reply.Code(), 200) << reply.text;
        // Returned by value, since Resources refers into the local reply.
        return reply.Resources()["helper_objects"]["settings"];
    }

    // Goes around Build: no payload, signature or player id is sent. The raw response is returned
    // because the admin tests check the HTTP status, not a code inside an answer.
    Engine::HttpResponse Admin(const std::string& method, const std::string& path, const std::string& body = {}) {
        Engine::HttpRequest request;
        request.method = method;
        request.url = m_client->BaseUrl() + path;
        if (!body.empty()) request.SetJsonBody(body);
        return m_client->Raw(std::move(request));
    }

    // Rows of a query on the backend's database, each column as text.
    std::vector<std::vector<std::string>> Rows(const std::string& sql) {
        sqlite3* db = nullptr;
        std::vector<std::vector<std::string>> rows;
        // A second connection, opened read-only beside the running backend, so a query here cannot
        // change what is being tested.
        if (sqlite3_open_v2((m_dir.Path() / "backend.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK) {
            ADD_FAILURE() << "cannot open the backend's database";
            // SQLite can hand out a handle even when opening fails, and it still has to be closed.
            sqlite3_close(db);
            return rows;
        }
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        // A failed prepare leaves the statement null; the loop is then skipped and the test has
        // already recorded the failure.
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                // The text belongs to SQLite and lasts only until the next step, so it is copied.
                // A NULL column gives a null pointer and becomes "", which makes it look the same
                // as an empty text.
                const auto* text = sqlite3_column_text(statement, i);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
            rows.push_back(std::move(row));
        }
        // Finalizing comes first, because sqlite3_close refuses to close a connection that still
        // has a statement.
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return rows;
    }

    // Must stay declared before m_settingsFile, whose initializer uses it; members are initialized
    // in the order of declaration.
    TestSupport::TempDir m_files;
    std::filesystem::path m_settingsFile = m_files / "settings.json";
    Player m_player;
};

TEST_F(ServiceEndpoints, SettingsComeFromTheFileAndAChangeIsServedAtOnce) {
    const nlohmann::json first = Settings();
    EXPECT_EQ(first["object_type"], "game");
    EXPECT_EQ(first["object_id"], "settings");
    EXPECT_EQ(first["gameID"], "palvern") << "the game's id unless the file says otherwise";
    EXPECT_EQ(first["abGroup"], "b");
    EXPECT_EQ(first["ratingsSettings"]["enabled"], true);
    EXPECT_FALSE(first.contains("gdpr")) << "only the keys the file gives";
    // updated_on works as the version of the document: equal while the file is unchanged, greater
    // once it has changed.
    EXPECT_EQ(Settings()["updated_on"], first["updated_on"]) << "an unchanged file is the same document";

    WriteSettings(R"({"abGroup": "c", "loadGameSettings": {"timeoutOnSubsequentBoots": 2000}})");
    const nlohmann::json changed = Settings();
    EXPECT_EQ(changed["abGroup"], "c");
    // The file replaces the earlier settings and is not merged into them, so a key it drops is
    // gone from the answer.
    EXPECT_FALSE(changed.contains("ratingsSettings"));
    // Strictly greater, even though the two writes may lie very close together.
    EXPECT_GT(changed["updated_on"].get<std::int64_t>(), first["updated_on"].get<std::int64_t>());

    // A broken file is reported and the last good settings stay served.
    for (const char* broken : {R"({"abGroup": "d",)", "[1, 2]", ""}) {
        SCOPED_TRACE(broken);
        WriteSettings(broken);
        EXPECT_EQ(Settings()["abGroup"], "c");
    }
    EXPECT_TRUE(m_log.Contains(Engine::LogLevel::Error, "is not a JSON object"));
    // A missing file is reported with a different message than a broken one, but the last good
    // settings stay in both cases.
    std::filesystem::remove(m_settingsFile);
    EXPECT_EQ(Settings()["abGroup"], "c");
    EXPECT_TRUE(m_log.Contains(Engine::LogLevel::Error, "cannot read"));
}

TEST_F(ServiceEndpoints, WithoutASettingsFileABareSettingsDocumentIsServed) {
    RefBackend::BackendOptions options;
    options.dataDir = m_files.Path() / "fresh";
    // Takes the place of the backend from SetUp. The fresh data directory knows no players, so
    // m_player is created anew before Settings signs with it.
    StartBackend(std::move(options));
    m_player = m_client->CreatePlayer();
    const nlohmann::json settings = Settings();
    EXPECT_EQ(settings["gameID"], "palvern");
    EXPECT_EQ(settings["object_id"], "settings");
}

TEST_F(ServiceEndpoints, ConsentAnswersAreKeptPerPlayerAndComeWithThePlayer) {
    const nlohmann::json consent = {
        {"consent_id", "privacy-v2"}, {"status", "consented"}, {"device_time", 1700000000000}};
    Reply reply = CallAs("PUT", "gdpr/consent", {{"consent_list", {consent}}});
    ASSERT_EQ(reply.Code(), 203) << reply.text;
    // This id names the record in every later step: it is the key in hits here and among the
    // helper objects of the player's own answer.
    const std::string recordId = reply.Resources()["order"][0];
    EXPECT_EQ(reply.Resources()["hits"][recordId]["object_type"], "gdpr_consent_record");

    // A later answer to the same consent replaces it; another one is added.
    nlohmann::json refused = consent;
    refused["status"] = "refused";
    const nlohmann::json terms = {{"consent_id", "terms-v1"}, {"status", "consented"}, {"device_time", 5}};
    reply = CallAs("PUT", "gdpr/consent", {{"consent_list", {refused, terms}}});
    ASSERT_EQ(reply.Code(), 203);
    // Refers into reply, so reply must not be assigned again until the comparison with the
    // player's answer below is done.
    const nlohmann::json& consents = reply.Resources()["hits"][recordId]["consents"];
    ASSERT_EQ(consents.size(), 2u);
    // The replaced answer keeps its place: the first entry is still privacy-v2, now refused, and
    // terms-v1 makes the count two.
    EXPECT_EQ(consents[0]["status"], "refused");

    const Reply player = CallAs("GET", "users/" + m_player.id);
    ASSERT_EQ(player.Code(), 200);
    EXPECT_EQ(player.Resources()["helper_objects"][recordId]["consents"], consents);

    // In turn an empty list, an unknown status, a missing consent_id and a device_time that is not
    // a number.
    const nlohmann::json bad[] = {
        {{"consent_list", nlohmann::json::array()}},
        {{"consent_list", {{{"consent_id", "x"}, {"status", "maybe"}, {"device_time", 1}}}}},
        {{"consent_list", {{{"status", "consented"}, {"device_time", 1}}}}},
        {{"consent_list", {{{"consent_id", "x"}, {"status", "refused"}, {"device_time", "now"}}}}},
    };
    for (const nlohmann::json& args : bad) EXPECT_EQ(CallAs("PUT", "gdpr/consent", args).Code(), 400) << args;
    EXPECT_EQ(CallAs("PUT", "gdpr/other", {{"consent_list", {consent}}}).Code(), 404);

    // Another player's record is its own.
    const Player other = m_client->CreatePlayer();
    // Written out by hand because CallAs signs as m_player, who may not read this record.
    CallSpec spec;
    spec.method = "GET";
    spec.path = "users/" + other.id;
    spec.player = &other;
    EXPECT_TRUE(m_client->Call(spec).Resources()["helper_objects"].empty());
}

TEST_F(ServiceEndpoints, AnalyticsEventsAndImpressionsAreRowsOfTheDatabase) {
    const nlohmann::json events = {
        {{"event_type", "player_created"}, {"parameters", {{"country", "DE"}}}, {"order", 0}},
        {{"event_type", "session_length"}, {"parameters", nullptr}, {"order", 1}},
    };
    ASSERT_EQ(CallAs("POST", "analytics_events", {{"events", events}, {"force_record_analytics", true}}).Code(), 201);
    // Ordering by event_id brings the rows back in the order of the list that was sent, so the
    // indexes below match it.
    const auto rows = Rows("SELECT player_id, event_name, body FROM analytics_events ORDER BY event_id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], m_player.id);
    EXPECT_EQ(rows[0][1], "player_created");
    // The body column holds the event as JSON, with its nested parameters intact.
    EXPECT_EQ(nlohmann::json::parse(rows[0][2])["parameters"]["country"], "DE");
    EXPECT_EQ(rows[1][1], "session_length");
    // An event sent again (its answer was lost) is stored once; one without an id always.
    const nlohmann::json again = {{{"event_type", "tick"}, {"event_id", "e1"}},
                                  {{"event_type", "tick"}, {"event_id", "e1"}},
                                  {{"event_type", "tick"}}};
    ASSERT_EQ(CallAs("POST", "analytics_events", {{"events", again}}).Code(), 201);
    ASSERT_EQ(CallAs("POST", "analytics_events", {{"events", again}}).Code(), 201);
    EXPECT_EQ(Rows("SELECT event_id FROM analytics_events WHERE client_event_id = 'e1'").size(), 1u);
    // Each send holds e1 twice and one tick without an id. Two sends leave one row for e1 and two
    // for the ticks without an id, three in all.
    EXPECT_EQ(Rows("SELECT event_id FROM analytics_events WHERE event_name = 'tick'").size(), 3u);
    // A list of numbers and a text in place of the list are both refused.
    EXPECT_EQ(CallAs("POST", "analytics_events", {{"events", {1, 2}}}).Code(), 400);
    EXPECT_EQ(CallAs("POST", "analytics_events", {{"events", "many"}}).Code(), 400);

    const nlohmann::json impression = {{"vendor_id", "v"},
                                       {"ildr_response", R"({"revenue": 0.01})"},
                                       {"device_time_ms", 1700000000123},
                                       {"client_unique_id", "ad-1"}};
    ASSERT_EQ(CallAs("POST", "mopub-impressions", impression).Code(), 201);
    const auto impressions = Rows("SELECT player_id, ildr_response, device_time_ms FROM mopub_impressions");
    ASSERT_EQ(impressions.size(), 1u);
    // The response is kept as the text that came in, spacing included, not parsed and written
    // again.
    EXPECT_EQ(impressions[0][1], R"({"revenue": 0.01})");
    // The value does not fit into 32 bits, so a narrowed column or variable would show here.
    EXPECT_EQ(impressions[0][2], "1700000000123");
    // The other fields of the impression are missing, which refuses the call.
    EXPECT_EQ(CallAs("POST", "mopub-impressions", {{"ildr_response", "{}"}}).Code(), 400);
}

TEST_F(ServiceEndpoints, TheCrossPromotionQueryAnswersAnAuthoredPlan) {
    const Reply reply = CallAs("GET", "xpromo/query", {{"zemble_sdk_version", "4.6.3"}});
    ASSERT_EQ(reply.Code(), 200) << reply.text;
    // Follows the links of the answer: order names the plan in hits, and the plan's first campaign
    // names its creative among the helper objects.
    const std::string id = reply.Resources()["order"][0];
    const nlohmann::json& plan = reply.Resources()["hits"][id];
    EXPECT_EQ(plan["object_type"], "xpromo_struct");
    EXPECT_EQ(plan["ordered_campaigns"][0]["campaign_type"], "ml");
    const nlohmann::json& creative =
        reply.Resources()["helper_objects"][plan["ordered_campaigns"][0]["xpromo_creative_id"]];
    EXPECT_EQ(creative["object_type"], "xpromo_creative");
    EXPECT_EQ(creative["stages"][0]["timers"][0]["key"], "close");
}

TEST_F(ServiceEndpoints, SocialLoginRecordsTheLoginOnTheCallersPlayerOnly) {
    const nlohmann::json login = {{"auth_player_id", m_player.id},
                                  {"facebook_id", "fb-42"},
                                  {"facebook_business_token", "biz"},
                                  {"facebook_auth_code", "code"}};
    // The login fields travel as payload members beside request_data, not in its args, so the args
    // stay empty.
    const Reply reply = CallAs("POST", "users/facebook-authenticate", {}, login);
    ASSERT_EQ(reply.Code(), 200) << reply.text;
    const nlohmann::json& player = reply.Resources()["hits"][m_player.id];
    EXPECT_EQ(player["facebook_id"], "fb-42");
    EXPECT_FALSE(player.contains("facebook_auth_code")) << "the one-time code is never stored";
    // The path is refused by its method and not read as the record of a player called
    // "facebook-authenticate".
    EXPECT_EQ(CallAs("GET", "users/facebook-authenticate").Code(), 405);
}

TEST_F(ServiceEndpoints, ExtraDataSetThroughTheAdminCallTravelsWithThePlayersAnswers) {
    Engine::HttpResponse set =
        Admin("POST", "admin/players/" + m_player.id, R"({"segment_ids": ["a", "b"], "freeze_requests": true})");
    ASSERT_EQ(set.statusCode, 200) << set.text;
    Reply reply = CallAs("GET", "users/" + m_player.id);
    EXPECT_EQ(reply.Resources()["extra_data"]["segment_ids"], nlohmann::json::array({"a", "b"}));
    EXPECT_TRUE(reply.Resources()["extra_data"].contains("freeze_requests"));

    // It survives a restart, a null removes a key, DELETE removes the rest.
    RefBackend::BackendOptions options;
    options.settingsFile = m_settingsFile;
    // The restarted backend has to find the player as well as the extra data in its store, since
    // m_player goes on signing with the key from before.
    StartBackend(std::move(options));
    // The body is merged into the stored data: freeze_requests goes and segment_ids, which it does
    // not mention, stays.
    ASSERT_EQ(Admin("POST", "admin/players/" + m_player.id, R"({"freeze_requests": null})").statusCode, 200);
    // Read through another endpoint on purpose: the extra data comes with the settings answer too,
    // not just with the player's record.
    reply = CallAs("GET", "games-settings");
    EXPECT_FALSE(reply.Resources()["extra_data"].contains("freeze_requests"));
    EXPECT_EQ(reply.Resources()["extra_data"]["segment_ids"].size(), 2u);
    ASSERT_EQ(Admin("DELETE", "admin/players/" + m_player.id).statusCode, 200);
    // With no keys left the member is absent altogether, not an empty object.
    EXPECT_FALSE(CallAs("GET", "games-settings").Resources().contains("extra_data"));
    EXPECT_EQ(Admin("POST", "admin/players/" + m_player.id, "[1]").statusCode, 400);
}

}  // namespace
}  // namespace BackendTests
