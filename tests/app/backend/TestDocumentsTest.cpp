/*
 * Drives the test/documents routes through the client and checks the answers as a player would see
 * them. Every test starts with one new player; Call builds a request for that player unless
 * another is passed, and the tests read the reply's code and its resources, where "order" lists
 * ids and "hits" maps each id to its document. Between them the tests cover the life of one
 * document, the separation between two players, ids full of SQL quoting, and arguments that must
 * be refused with a code in the usual answer.
 */
#include "tests/app/backend/BackendFixture.h"

namespace BackendTests {
namespace {

class TestDocuments : public BackendTest {
protected:
    // The base set-up has to run first, because CreatePlayer needs the m_client that it prepares.
    void SetUp() override {
        BackendTest::SetUp();
        m_player = m_client->CreatePlayer();
    }

    // An empty id addresses the collection, used to create and list; any other id addresses that
    // one document. A null player stands for m_player, so only calls on behalf of somebody else
    // need to name one.
    Reply Call(const char* method, const std::string& id, nlohmann::json args = nlohmann::json::object(),
               const Player* player = nullptr) {
        CallSpec spec;
        spec.method = method;
        // The id is escaped as a single path segment, since the tests use ids holding spaces,
        // quotes and semicolons that would otherwise break the path.
        spec.path = id.empty() ? "test/documents" : "test/documents/" + EscapeSegment(id);
        spec.args = std::move(args);
        spec.player = player != nullptr ? player : &m_player;
        return m_client->Call(spec);
    }

    Player m_player;
};

TEST_F(TestDocuments, CreateGetUpdateAndDeleteADocumentOfAnyType) {
    // No object_id is sent, so the server picks one, and the test learns it from the first entry
    // of "order".
    const Reply created = Call("POST", "", {{"document", {{"object_type", "bank"}, {"balances", {{"coins", 5}}}}}});
    ASSERT_EQ(created.Code(), 201) << created.text;
    const std::string id = created.Resources()["order"][0];
    const auto& document = created.Resources()["hits"][id];
    EXPECT_EQ(document["object_type"], "bank");
    EXPECT_EQ(document["balances"]["coins"], 5);
    const std::int64_t createdOn = document["created_on"];

    const Reply fetched = Call("GET", id);
    ASSERT_EQ(fetched.Code(), 200);
    EXPECT_EQ(fetched.Resources()["hits"][id], document);

    // Header keys in an update are the server's to set and are ignored.
    const Reply updated = Call("PUT", id, {{"document", {{"balances", {{"coins", 7}}}, {"created_on", 1}}}});
    // An update answers 203, unlike the 201 of a creation and the 200 of a read or delete.
    ASSERT_EQ(updated.Code(), 203);
    const auto& changed = updated.Resources()["hits"][id];
    EXPECT_EQ(changed["balances"]["coins"], 7);
    EXPECT_EQ(changed["created_on"], createdOn);
    // Strictly greater: even when the create and the update follow each other at once, the two
    // must not share a time.
    EXPECT_GT(changed["updated_on"], document["updated_on"]) << "every change is later than the one before";

    const Reply deleted = Call("DELETE", id);
    ASSERT_EQ(deleted.Code(), 200);
    EXPECT_GT(deleted.Resources()["hits"][id]["deleted_on"].get<std::int64_t>(), 0);
    EXPECT_GT(Call("GET", id).Resources()["hits"][id]["deleted_on"].get<std::int64_t>(), 0)
        << "a deleted document is still served, marked";
}

TEST_F(TestDocuments, ListsAndHelpersComeFromTheCallersDocumentsOnly) {
    const Player other = m_client->CreatePlayer();
    // Returns only the answer's code, so that each creation can be checked on one line. All three
    // objects share the type "item", which leaves the owner as the only thing that can keep
    // "theirs" out of the lists below.
    auto make = [&](const std::string& id, const Player* owner) {
        return Call("POST", "", {{"document", {{"object_id", id}, {"object_type", "item"}}}}, owner).Code();
    };
    ASSERT_EQ(make("mine-1", nullptr), 201);
    ASSERT_EQ(make("mine-2", nullptr), 201);
    ASSERT_EQ(make("theirs", &other), 201);
    EXPECT_EQ(make("mine-1", nullptr), 409) << "ids are unique";

    const Reply listed = Call("GET", "", {{"object_type", "item"}});
    EXPECT_EQ(listed.Resources()["order"], nlohmann::json::array({"mine-1", "mine-2"}));

    // Asked for by id, the documents come back in the order of the request, not of creation, and
    // the foreign id is dropped without failing the call.
    const Reply byIds = Call("GET", "", {{"object_ids", {"mine-2", "theirs", "mine-1"}}});
    EXPECT_EQ(byIds.Resources()["order"], nlohmann::json::array({"mine-2", "mine-1"}));

    // Helpers follow the same rule: of the two ids asked for, only the caller's own "mine-2" is
    // returned beside the main document.
    const Reply withHelpers = Call("GET", "mine-1", {{"helper_ids", {"mine-2", "theirs"}}});
    EXPECT_EQ(withHelpers.Resources()["helper_objects"].size(), 1u);
    EXPECT_TRUE(withHelpers.Resources()["helper_objects"].contains("mine-2"));

    const Reply foreign = Call("GET", "theirs");
    EXPECT_EQ(foreign.httpStatus, 404);
    EXPECT_EQ(foreign.Code(), 404) << "another player's document is as absent as a missing one";
    // Asserted, not just expected, so that the test stops here before reading resources from an
    // answer that is not there.
    ASSERT_TRUE(foreign.answer) << "a failed call still answers in the envelope";
    EXPECT_TRUE(foreign.Resources().contains("hits"));
    EXPECT_EQ(Call("PUT", "theirs", {{"document", {{"x", 1}}}}).Code(), 404);
    EXPECT_EQ(Call("DELETE", "theirs").Code(), 404);
}

TEST_F(TestDocuments, QuotesInIdsAndArgumentsCannotChangeAStatement) {
    // Each id would close a quoted string and change the statement if it were pasted into SQL
    // text; the last one mixes both kinds of quote.
    const std::string ids[] = {
        "x' OR '1'='1",
        "a\"); DROP TABLE documents; --",
        "'; UPDATE documents SET owner_id = '' WHERE '1'='1",
        "quote\"and'apostrophe",
    };
    for (const std::string& id : ids) {
        // The same text serves as id and as label, so one round trip covers it in the request
        // body, in the path of the GET and in the stored document.
        const Reply created = Call("POST", "", {{"document", {{"object_id", id}, {"label", id}}}});
        ASSERT_EQ(created.Code(), 201) << id << ": " << created.text;
        const Reply fetched = Call("GET", id);
        ASSERT_EQ(fetched.Code(), 200) << id;
        EXPECT_EQ(fetched.Resources()["order"], nlohmann::json::array({id}));
        EXPECT_EQ(fetched.Resources()["hits"][id]["label"], id);
    }
    EXPECT_EQ(Call("GET", "' OR 1=1 --").Code(), 404) << "an injected condition matches nothing";
    EXPECT_EQ(Call("GET", "", {{"object_type", "test_document' OR '1'='1"}}).Resources()["order"].size(), 0u);

    // Listing without a filter must give exactly the four documents made above: fewer would mean
    // that some were deleted or changed owner.
    const Reply all = Call("GET", "");
    EXPECT_EQ(all.Resources()["order"].size(), std::size(ids)) << "every document is still there and still ours";

    // Reads a different table through another route, to show that the damage did not land outside
    // the documents either.
    CallSpec levels;
    levels.path = "palvern/levels";
    levels.player = &m_player;
    EXPECT_EQ(m_client->Call(levels).Resources()["hits"].size(), 10u) << "the tables are intact";
}

TEST_F(TestDocuments, BadArgumentsFailInTheEnvelope) {
    struct Case {
        const char* method;
        std::string id;
        nlohmann::json args;
        int code;
    };
    // The two PUT rows show the order of the checks: an absent document answers 404 when the
    // arguments are sound, but 400 when "document" is left out, so arguments are judged first.
    // DELETE with an empty id goes to the collection path, which does not accept that method,
    // hence 405.
    const Case cases[] = {
        {"POST", "", nlohmann::json::object(), 400},
        {"POST", "", {{"document", "not an object"}}, 400},
        {"POST", "", {{"document", {{"object_id", 12}}}}, 201},  // a non-text id is ignored: a new one is made
        {"PUT", "missing", {{"document", {{"a", 1}}}}, 404},
        {"PUT", "missing", nlohmann::json::object(), 400},
        {"DELETE", "", nlohmann::json::object(), 405},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Call(c.method, c.id, c.args).Code(), c.code) << c.method << " " << c.id << " " << c.args.dump();
    }
}

}  // namespace
}  // namespace BackendTests
