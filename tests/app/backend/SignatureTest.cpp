/*
 * Drives a running backend through the protocol client to pin down which calls it accepts. Players
 * are created without a signature, and the key handed out then signs the calls that follow. The
 * refusals are told apart by status: 401 when the signature or the player does not hold, 403 when
 * a properly signed call asks for someone else's record, and 400 when the payload cannot be read.
 */
#include "tests/app/backend/BackendFixture.h"

namespace BackendTests {
namespace {

using Signatures = BackendTest;

TEST_F(Signatures, CreatingAPlayerNeedsNoSignatureAndHandsOutItsKey) {
    CallSpec spec;
    spec.method = "POST";
    spec.path = "users";
    spec.extraPayload = {{"locale", "de"}, {"vendor_id", "V-1"}, {"client_ab_groups", {{"shop", "b"}}}};
    const Reply reply = m_client->Call(spec);
    ASSERT_TRUE(reply.answer) << reply.text;
    // An accepted call is 200 at the HTTP level and has its own code inside the answer, here 201.
    // A refusal carries the same number in both places.
    EXPECT_EQ(reply.httpStatus, 200);
    EXPECT_EQ(reply.Code(), 201);

    const auto& resources = reply.Resources();
    ASSERT_EQ(resources["order"].size(), 1u);
    const std::string id = resources["order"][0];
    const auto& player = resources["hits"][id];
    EXPECT_EQ(player["object_type"], "player");
    EXPECT_EQ(player["object_id"], id);
    EXPECT_EQ(player["locale"], "de");
    EXPECT_EQ(player["vendor_id"], "V-1");
    EXPECT_EQ(player["client_ab_groups"]["shop"], "b");
    const std::string key = resources["creation_key"];
    EXPECT_EQ(key.size(), 64u);
    EXPECT_EQ(player.count("creation_key"), 0u) << "the key travels once, beside the document";

    // A second player must share neither id nor key with the first.
    const Player second = m_client->CreatePlayer();
    EXPECT_NE(second.id, id);
    EXPECT_NE(second.creationKey, key);
}

TEST_F(Signatures, SignedCallsAreAcceptedInBothRequestForms) {
    const Player player = m_client->CreatePlayer();

    // The method and the signing kind keep their defaults, GET and Correct, so the payload goes
    // into the query; the PUT below sends it as a JSON body.
    CallSpec get;
    get.path = "users/" + player.id;
    get.args = {{"player_ids", {player.id}}};
    get.player = &player;
    const Reply fetched = m_client->Call(get);
    EXPECT_EQ(fetched.Code(), 200) << fetched.text;
    EXPECT_EQ(fetched.Resources()["order"][0], player.id);

    CallSpec put;
    put.method = "PUT";
    put.path = "users/" + player.id;
    put.args = {{"country", "NZ"}, {"push_notification_token", "tok"}};
    put.player = &player;
    const Reply updated = m_client->Call(put);
    EXPECT_EQ(updated.Code(), 203) << updated.text;
    EXPECT_EQ(updated.Resources()["hits"][player.id]["country"], "NZ");

    // A request-data text with a raw non-ASCII character: both sides sign "?" for it.
    CallSpec raw;
    raw.path = "palvern/levels";
    raw.player = &player;
    // Written by hand so that the bytes C3 A9 stay raw, where RequestDataText would have escaped
    // them. The uri must still name the path that is called.
    raw.requestDataText = std::string(R"({"args": {"query_text": "caf)") + "\xC3\xA9" + R"("}, "time": 1, "uri": ")" +
                          m_client->BaseUrl() + R"(palvern/levels"})";
    EXPECT_EQ(m_client->Call(raw).Code(), 200);
}

TEST_F(Signatures, EveryBrokenSignatureIsRefusedWith401) {
    const Player player = m_client->CreatePlayer();
    // An unknown id with a real player's key, so the id alone is at fault.
    const Player stranger{"0123456789abcdef0123456789abcdef", player.creationKey};

    struct Case {
        const char* what;
        CallSpec spec;
    };
    // Keeps the pointer it is given, so the players must outlive the cases.
    auto levels = [&](Signing signing, const Player* who) {
        CallSpec spec;
        spec.path = "palvern/levels";
        spec.player = who;
        spec.signing = signing;
        return spec;
    };
    CallSpec liftedSignature = levels(Signing::Correct, &player);
    // The signature itself is correct, but the uri inside the signed text names another path than
    // the one called.
    liftedSignature.signedForPath = "users/" + player.id;
    CallSpec otherQueryPlayer;
    otherQueryPlayer.method = "POST";
    otherQueryPlayer.path = "test/documents";
    otherQueryPlayer.args = {{"document", {{"a", 1}}}};
    otherQueryPlayer.player = &player;
    // The body keeps the real player's id and a matching signature; only the id in the query
    // differs.
    otherQueryPlayer.queryPlayerId = stranger.id;

    const Case cases[] = {
        {"data changed after signing", levels(Signing::TamperedAfterSigning, &player)},
        {"signed with another key", levels(Signing::WrongKey, &player)},
        {"player id without a signature", levels(Signing::None, &player)},
        {"unknown player", levels(Signing::Correct, &stranger)},
        {"no player at all", levels(Signing::None, nullptr)},
        {"signature made for another URL", liftedSignature},
        {"query and body name other players", otherQueryPlayer},
    };
    for (const Case& c : cases) {
        const Reply reply = m_client->Call(c.spec);
        EXPECT_EQ(reply.httpStatus, 401) << c.what;
        // Stops the test here if the body is not the error form, because the next lines read
        // through it.
        ASSERT_TRUE(reply.errorForm) << c.what << ": " << reply.text;
        EXPECT_EQ((*reply.errorForm)["status"], 401) << c.what;
        EXPECT_TRUE((*reply.errorForm)["message"].is_string()) << c.what;
    }
}

TEST_F(Signatures, PlayersSeeAndChangeOnlyTheirOwnRecord) {
    const Player me = m_client->CreatePlayer();
    const Player other = m_client->CreatePlayer();
    CallSpec get;
    get.path = "users/" + other.id;
    get.player = &me;
    // The signature is good and the caller is known, so the refusal is 403 and not 401.
    EXPECT_EQ(m_client->Call(get).Code(), 403);

    CallSpec put;
    put.method = "PUT";
    put.path = "users/" + other.id;
    put.args = {{"country", "XX"}};
    put.player = &me;
    EXPECT_EQ(m_client->Call(put).Code(), 403);
}

TEST_F(Signatures, MalformedPayloadsAreRefusedWith400) {
    const std::string base = m_client->BaseUrl();
    // These requests are put together by hand because Build makes well-formed payloads.
    Engine::HttpRequest noPayload;
    noPayload.url = base + "palvern/levels";
    Engine::HttpRequest notJson;
    notJson.method = "POST";
    notJson.url = base + "users";
    notJson.SetJsonBody("{not json");
    Engine::HttpRequest twice;
    // Each copy would be a valid empty object on its own; it is the repeated name that is refused.
    twice.url = base + "palvern/levels?request_data=%7B%7D&request_data=%7B%7D";
    Engine::HttpRequest brokenEscape;
    // The escape ends after one hex digit.
    brokenEscape.url = base + "palvern/levels?request_data=%7";
    Engine::HttpRequest dataNotAnObject;
    dataNotAnObject.method = "POST";
    dataNotAnObject.url = base + "users";
    // The body parses, but the text inside request_data is an array where an object is needed.
    dataNotAnObject.SetJsonBody(R"({"request_data": "[1, 2]"})");

    for (Engine::HttpRequest* request : {&noPayload, &notJson, &twice, &brokenEscape, &dataNotAnObject}) {
        // Send takes the request by value, so this passes a copy and the url is still there for
        // the failure message.
        const Reply reply = m_client->Send(*request);
        EXPECT_EQ(reply.httpStatus, 400) << request->url;
        EXPECT_EQ(reply.Code(), 400) << reply.text;
    }
}

}  // namespace
}  // namespace BackendTests
