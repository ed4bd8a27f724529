/*
 * Feeds small JSON answers to a ResponseObjectHandler built on a ServerCache and checks how they
 * are split into hits, helper objects and an order. The cache is shared between handler and test:
 * parsing fills it, searches read it, and some tests remove objects from it to see what the
 * handler can still reach. The last tests write a handler out in binary or JSON form and load such
 * a form into a fresh handler on the same cache.
 */
#include <gtest/gtest.h>

#include "backend/documents/BuiltInServerObjects.h"
#include "backend/documents/types/Player.h"
#include "backend/events/ServerEvents.h"
#include "backend/response/ResponseObjectHandler.h"
#include "engine/json/JsonText.h"
#include "tests/backend/support/CacheFixture.h"
#include "tests/backend/support/JsonHelpers.h"

namespace BackendTest {
namespace {

using ZBServer::Server::ResponseObjectHandler;
using GameSettings = SettingsStandIn;

class ResponseHandlerTest : public CacheFixture {
protected:
    void SetUp() override {
        CacheFixture::SetUp();
        // Parsing picks the document class by the object_type text, so the types are registered
        // before a test builds a handler. A type that is not known gives no hit, as "unknown_type"
        // shows further down.
        ZBServer::Server::RegisterBuiltInServerObjects();
        cache = MakeCache();
    }

    std::unique_ptr<ResponseObjectHandler> Handle(std::string_view resources) {
        return std::make_unique<ResponseObjectHandler>(ParseObject(resources), *cache);
    }

    // The handlers are built on this cache and go back to it later, so it has to outlive them. As
    // a fixture member it does, because a test's locals are destroyed first.
    std::unique_ptr<ZBServer::Server::ServerCache> cache;
};

TEST_F(ResponseHandlerTest, ACreatedObjectBecomesTheOnlyHit) {
    host.offset = 500;
    // There is neither "hits" nor "order" here. The top-level object_id names the key that holds
    // the object, so "p1" leads to the member "p1", which becomes the whole order.
    const auto handler =
        Handle(R"({"object_id": "p1", "p1": {"object_type": "player", "object_id": "p1", "country": "FR"}})");
    EXPECT_EQ(handler->GetOrder(), (std::vector<std::string>{"p1"}));
    EXPECT_EQ(handler->GetObjectId(), "p1");
    ASSERT_NE(handler->GetHit<Player>("p1"), nullptr);
    EXPECT_EQ(handler->GetHit<Player>("p1")->country, "FR");
    EXPECT_EQ(handler->GetHit<GameSettings>("p1"), nullptr) << "the typed form answers only its own type";
    EXPECT_NE(cache->GetObject("p1"), nullptr) << "answers fill the cache";
    // The creation time is the device clock moved by the host's offset of 500, not the plain
    // device time.
    EXPECT_EQ(handler->GetCreationTime(), host.deviceNow + 500);
}

TEST_F(ResponseHandlerTest, ExtraKeysBecomeHelperObjectsAndSettingsBecomeGameSettings) {
    // A helper is filed under its key in the answer, not under its own object_id: the note calls
    // itself "o1" but is found as "other". The settings carry no type or id at all, so they get
    // the type "game" and take their key as id.
    const auto handler = Handle(R"({"hits": {"n1": {"object_type": "test_note", "object_id": "n1"}}, "order": ["n1"],
                                    "settings": {"abGroup": "b"},
                                    "other": {"object_type": "test_note", "object_id": "o1", "body": "helper"}})");
    EXPECT_EQ(handler->GetNumHits(), 1);
    const auto settings = handler->GetHelperObject<GameSettings>("settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->objectID, "settings");
    EXPECT_EQ(settings->objectType, "game");
    EXPECT_EQ(settings->abGroup, "b");
    // Without an id, the lookup goes by type alone and finds the same object.
    EXPECT_EQ(handler->GetHelperObject<GameSettings>(), settings);
    EXPECT_EQ(handler->GetHelperObject<NoteDocument>("other")->body, "helper");
    // The base type matches both the settings and the note, which makes 2; asking for notes leaves
    // 1.
    EXPECT_EQ(handler->GetHelperObjects<ServerObjectDocument>().size(), 2u);
    EXPECT_EQ(handler->GetHelperObjectsDictionary<NoteDocument>().size(), 1u);
    EXPECT_EQ(handler->GetHit("other"), nullptr) << "a helper object is no hit";
}

TEST_F(ResponseHandlerTest, OrderAndHitsAreKeptApart) {
    const auto handler = Handle(R"({"hits": {"a": {"object_type": "test_note", "object_id": "a"},
                                             "u": {"object_type": "unknown_type", "object_id": "u"}},
                                    "order": ["a", "u", "a", "missing"]})");
    // GetNumHits counts the places in the order, including the repeated "a" and the two ids
    // without a document, so 4. GetNumHitIDs counts only ids that have a document, each once, so
    // 1.
    EXPECT_EQ(handler->GetNumHits(), 4);
    EXPECT_EQ(handler->GetNumHitIDs(), 1);
    EXPECT_NE(handler->GetHitFromIndex(0), nullptr);
    EXPECT_EQ(handler->GetHitFromIndex(1), nullptr) << "an unknown type is skipped but keeps its place";
    EXPECT_NE(handler->GetHitFromIndex(2), nullptr);
    EXPECT_EQ(handler->GetHitFromIndex(3), nullptr);
    // An index outside 0 to 3 gives null, like a place without a document, so a caller needs just
    // one check.
    EXPECT_EQ(handler->GetHitFromIndex(-1), nullptr);
    EXPECT_EQ(handler->GetHitFromIndex(4), nullptr);
}

TEST_F(ResponseHandlerTest, HitsWithoutAnOrderAreListedInKeyOrder) {
    const auto handler = Handle(R"({"hits": {"b": {"object_type": "test_note", "object_id": "b"},
                                             "a": {"object_type": "test_note", "object_id": "a"}},
                                    "creation_key": "k", "extra_data": {}, "helper_objects": {}})");
    // Key order means the order in which the keys stand in the JSON, so "b" stays ahead of "a";
    // nothing is sorted.
    EXPECT_EQ(handler->GetOrder(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(handler->GetNumHitIDs(), 2);
}

TEST_F(ResponseHandlerTest, ExtraDataIsAnnouncedAndMayCarryTheCreationKey) {
    std::vector<std::string> seen;
    int token = 0;
    // The listener must be in place before Handle, because the announcement comes while the
    // handler is being built. The address of token serves as the owner that RemoveAll looks for.
    ZBServer::Events::ServerEvents::ExtraData.Add(
        &token, [&](const Engine::Json::Object& extra) { seen.push_back(Engine::Json::Write(extra)); });
    const auto handler = Handle(R"({"hits": {}, "order": [], "creation_key": "outer",
                                    "extra_data": {"creation_key": "inner", "segment_ids": ["a"]}})");
    // The event is static and the listener refers to a local list, so it has to come off before
    // the test ends.
    ZBServer::Events::ServerEvents::ExtraData.RemoveAll(&token);
    // When both places carry a creation key, the one in extra_data wins over the outer one.
    EXPECT_EQ(handler->GetCreationKey(), "inner");
    EXPECT_EQ(seen, (std::vector<std::string>{R"({"creation_key":"inner", "segment_ids":["a"]})"}));
    EXPECT_EQ(handler->ToString().find("inner"), std::string::npos) << "the creation key is never shown";
}

TEST_F(ResponseHandlerTest, DeletedHitsLeaveTheOrder) {
    const auto handler = Handle(R"({"hits": {"a": {"object_type": "test_note", "object_id": "a"},
                                             "b": {"object_type": "test_note", "object_id": "b", "deleted_on": 5},
                                             "c": {"object_type": "test_note", "object_id": "c"}},
                                    "order": ["a", "b", "c"]})");
    // A deleted_on value marks "b" as deleted. The call takes it out of the order and the hits
    // alike, while "a" and "c" keep their sequence.
    handler->RemoveDeletedHits();
    EXPECT_EQ(handler->GetOrder(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(handler->GetHit("b"), nullptr);
}

TEST_F(ResponseHandlerTest, CacheSearchAddsOnlyNewDocumentsNewestFirst) {
    const auto handler = Handle(R"({"hits": {"a": {"object_type": "test_note", "object_id": "a", "owner": "me"}},
                                    "order": ["a"]})");
    auto criteria = ZBServer::Requests::CacheSearchCriteria::For<NoteDocument>();
    criteria.fieldData["owner"] = "me";
    handler->SearchCache(criteria, {});
    EXPECT_EQ(handler->GetOrder(), (std::vector<std::string>{"a"})) << "documents already among the hits add nothing";

    // SetObject hands back the cache entry, so the owner can be parsed into its document. "d"
    // below gets no owner and therefore does not match the criteria.
    cache->SetObject("b", Note("b", "x"))->objectData->ParseResponse(ParseObject(R"({"owner": "me"})"), true);
    cache->SetObject("c", Note("c", "y"))->objectData->ParseResponse(ParseObject(R"({"owner": "me"})"), true);
    cache->SetObject("d", Note("d", "z"));
    const auto temporary = cache->CreateServerObject<NoteDocument>();
    temporary->owner = "me";
    // The second argument asks for helpers without any field condition, so "a", "b", "c", "d" and
    // the temporary note all qualify, which gives the 5 helper ids below.
    handler->SearchCache(criteria, {ZBServer::Requests::CacheSearchCriteria::For<NoteDocument>()});
    // New finds go in front of the hits already there, the latest first: the temporary note, then
    // "c", then "b", and the old "a" last.
    const std::vector<std::string> expected = {temporary->objectID, "c", "b", "a"};
    EXPECT_EQ(handler->GetOrder(), expected);
    EXPECT_EQ(handler->HelperObjectIDs().Size(), 5u);

    // A document made on the device that the cache dropped is gone from the order.
    cache->RemoveObject(temporary->objectID);
    handler->SearchCache(criteria, {});
    EXPECT_EQ(handler->GetOrder(), (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(ResponseHandlerTest, DocumentsStayReachableThroughTheFallback) {
    const auto handler = Handle(R"({"hits": {"a": {"object_type": "test_note", "object_id": "a", "body": "kept"}},
                                    "order": ["a"]})");
    // The handler keeps its own hold on the documents it parsed, so the hit survives its removal
    // from the cache. StuffCache then puts it back, and it counts as one to be written to disk.
    cache->RemoveObject("a");
    ASSERT_NE(handler->GetHit<NoteDocument>("a"), nullptr);
    EXPECT_EQ(handler->GetHit<NoteDocument>("a")->body, "kept");
    handler->StuffCache();
    ASSERT_NE(cache->GetObject("a"), nullptr);
    EXPECT_TRUE(cache->GetObject("a")->objectData->ShouldWriteToDisk());
}

TEST_F(ResponseHandlerTest, BinaryFormRoundTripsAndRejectsDamagedBytes) {
    const auto handler = Handle(R"({"hits": {"a": {"object_type": "test_note", "object_id": "a"},
                                             "b": {"object_type": "test_note", "object_id": "b"}},
                                    "order": ["b", "a", "b"], "creation_key": "secret",
                                    "helper_objects": {"h": {"object_type": "test_note", "object_id": "h"}}})");
    // Preparing comes before writing: afterwards the cached documents behind the hits count as
    // ones to be written to disk.
    handler->PrepareForSerialize();
    EXPECT_TRUE(cache->GetObject("a")->objectData->ShouldWriteToDisk());
    ZBServer::IO::BinaryWriter writer;
    handler->WriteBinary(writer);
    const std::vector<std::uint8_t> bytes = writer.Take();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("secret"), std::string::npos) << "the key is not written";

    ResponseObjectHandler copy(*cache);
    ZBServer::IO::BinaryReader reader(bytes);
    ASSERT_TRUE(copy.ReadBinary(reader));
    // Being at the end shows that reading consumed everything that was written, with no bytes left
    // over.
    EXPECT_TRUE(reader.AtEnd());
    // The copy is given the cache once its bytes are read and before it is asked for objects.
    copy.HandlePostDeserialize(*cache);
    EXPECT_EQ(copy.GetOrder(), handler->GetOrder());
    EXPECT_EQ(copy.GetCreationTime(), handler->GetCreationTime());
    EXPECT_EQ(copy.HitObjectIDs().Ids(), handler->HitObjectIDs().Ids());
    EXPECT_NE(copy.GetHelperObject("h"), nullptr);
    EXPECT_TRUE(copy.GetCreationKey().empty());

    // Every truncation fails cleanly.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        // Each size gets a fresh handler, so a failed read leaves nothing behind for the next one.
        // The loop starts at no bytes at all and stops one short of the full length, which was
        // accepted above.
        ResponseObjectHandler damaged(*cache);
        ZBServer::IO::BinaryReader cut(std::span(bytes.data(), size));
        EXPECT_FALSE(damaged.ReadBinary(cut)) << "accepted " << size << " of " << bytes.size() << " bytes";
    }
    // A count larger than the bytes left, and an unknown form version.
    std::vector<std::uint8_t> huge = bytes;
    // The order has three entries. The changed bytes make the count far larger than what follows
    // could hold, and the read has to report failure.
    huge[10] = 0xFF;  // the order's count
    huge[11] = 0xFF;
    ZBServer::IO::BinaryReader hugeReader(huge);
    EXPECT_FALSE(ResponseObjectHandler(*cache).ReadBinary(hugeReader));
    std::vector<std::uint8_t> version = bytes;
    // The form version is the first byte, and an unknown one is refused although the rest of the
    // bytes are intact.
    version[0] = 9;
    ZBServer::IO::BinaryReader versionReader(version);
    EXPECT_FALSE(ResponseObjectHandler(*cache).ReadBinary(versionReader));
}

TEST_F(ResponseHandlerTest, JsonFormLeavesOutTheCreationKeyButReadsOldOnes) {
    const auto handler = Handle(R"({"hits": {"a": {"object_type": "test_note", "object_id": "a"}}, "order": ["a"],
                                    "creation_key": "secret"})");
    const Engine::Json::Object table = handler->GenerateHashTable();
    EXPECT_FALSE(table.Contains("creation_key"));
    EXPECT_EQ(Engine::Json::Write(*table.Find("hit_ids")), R"(["a"])");

    ResponseObjectHandler loaded(*cache);
    // This table names "a" only by id. The document is found because the first handler already put
    // it into the shared cache, while "x" has none and still counts as a place in the order.
    loaded.LoadFromHashtable(ParseObject(R"({"creation_time": 77, "creation_key": "old", "order": ["a", "x"],
                                             "hit_ids": ["a"], "helper_object_ids": []})"));
    EXPECT_EQ(loaded.GetCreationTime(), 77);
    EXPECT_EQ(loaded.GetCreationKey(), "old");
    EXPECT_EQ(loaded.GetNumHits(), 2);
    EXPECT_NE(loaded.GetHit("a"), nullptr);
}

}  // namespace
}  // namespace BackendTest
