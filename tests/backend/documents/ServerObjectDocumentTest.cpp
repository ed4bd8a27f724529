/*
 * Checks the rules server documents follow before they reach a cache: which of two copies counts
 * as newer, how the factory ties one name to one class, and how parsing and writing map JSON to
 * fields. The freshness tests call IsNewer on an incoming note with a cached object as its
 * argument. The factory tests register types first and then look them up by name or by class.
 * Registration goes through static calls, so it is shared by the tests of one process, and each
 * factory test registers what it needs itself.
 */
#include <gtest/gtest.h>

#include "backend/documents/BuiltInServerObjects.h"
#include "backend/documents/levels/Level.h"
#include "backend/documents/levels/LevelDocuments.h"
#include "backend/documents/levels/LevelOrder.h"
#include "backend/documents/types/Bank.h"
#include "backend/documents/types/GDPRConsentRecord.h"
#include "backend/documents/types/Player.h"
#include "backend/documents/types/XPromoCreative.h"
#include "engine/json/JsonText.h"
#include "tests/backend/support/JsonHelpers.h"
#include "tests/backend/support/TestDocuments.h"

namespace BackendTest {
namespace {

using ZBServer::Server::ServerObjectFactory;

// Maps no fields and is not a NoteDocument, so it has no note's update time to compare. It is also
// the class without a registered name, for which GetObjectType answers nullopt.
class Plain : public ServerObjectBase {
protected:
    void AddMappings() override {}
};

// Used only as the cached side: the copy in the cache forbids being replaced, however late the
// incoming time is.
class Frozen : public NoteDocument {
public:
    bool DisableOverwriteCache() const override { return true; }
};

// Makes a note whose update time is its only set field, so the time alone decides a comparison.
std::unique_ptr<NoteDocument> NoteAt(std::int64_t updatedOn) {
    auto note = std::make_unique<NoteDocument>();
    note->updatedOn = updatedOn;
    return note;
}

TEST(ServerObjectDocument, IsNewerComparesUpdateTimes) {
    const Plain plain;
    const Frozen frozen;
    struct Case {
        std::int64_t mine;
        const ServerObjectBase* cached;
        bool newer;
    };
    const auto at5 = NoteAt(5);
    const auto at0 = NoteAt(0);
    // Newer means strictly later: 6 beats 5, but 5 against 5 and 0 against 0 do not. No cached
    // copy, or one without an update time, loses even to 1. The frozen copy wins against 9 because
    // its override is asked as well.
    const Case cases[] = {
        {1, nullptr, true},    {1, &plain, true},     {5, at5.get(), false}, {6, at5.get(), true},
        {4, at5.get(), false}, {0, at5.get(), false}, {0, at0.get(), false}, {9, &frozen, false},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(NoteAt(row.mine)->IsNewer(row.cached), row.newer) << "updatedOn " << row.mine;
    }
    EXPECT_TRUE(plain.IsNewer(at5.get())) << "a plain record always counts as newer";
}

// The answer names no update time, so updatedOn stays 0, and 0 is not later than 1. An undated
// answer therefore cannot push out a copy whose age is known.
TEST(ServerObjectDocument, AnAnswerWithoutUpdateTimeIsNeverNewerThanADatedCopy) {
    NoteDocument incoming;
    incoming.ParseResponse(ParseObject(R"({"object_id": "n", "object_type": "test_note", "body": "x"})"), true);
    EXPECT_EQ(incoming.updatedOn, 0);
    EXPECT_FALSE(incoming.IsNewer(NoteAt(1).get()));
}

TEST(ServerObjectFactory, RegistersNamesOnceAndCreatesByName) {
    RegisterTestDocuments();
    ServerObjectFactory::RegisterType<SpecialNote>("test_note");  // taken: ignored
    auto created = ServerObjectFactory::CreateInstance("test_note");
    ASSERT_NE(created, nullptr);
    // typeid reports the dynamic class only through a reference to a polymorphic object. Finding
    // NoteDocument here shows that the second registration under the same name did not replace the
    // first.
    const ServerObjectBase& createdObject = *created;
    EXPECT_EQ(typeid(createdObject), typeid(NoteDocument));
    EXPECT_EQ(ServerObjectFactory::CreateInstance("no_such_type"), nullptr);
    EXPECT_EQ(ServerObjectFactory::CreateInstance(""), nullptr);
    EXPECT_EQ(ServerObjectFactory::GetObjectType(typeid(NoteDocument)), "test_note");
    // The ignored registration must not leave a trace in the reverse lookup either: SpecialNote
    // still answers with its own name.
    EXPECT_EQ(ServerObjectFactory::GetObjectType(typeid(SpecialNote)), "test_special_note");
    EXPECT_EQ(ServerObjectFactory::GetObjectType(typeid(Plain)), std::nullopt);

    NoteDocument made;
    // The caller passes only an id; the type text still comes out equal to the name registered for
    // the class, and the object is marked as temporary.
    made.Initialise("gen-1");
    EXPECT_TRUE(made.isTempObject);
    EXPECT_EQ(made.objectID, "gen-1");
    EXPECT_EQ(made.objectType, "test_note");
}

TEST(ServerObjectFactory, BuiltInTypesAreRegisteredAfterTheGamesOwn) {
    // The first class registered under a name keeps it, so this order gives the game's classes
    // precedence over built-in ones.
    GameRequests::RegisterLevelDocuments();
    ZBServer::Server::RegisterBuiltInServerObjects();
    struct Case {
        const char* name;
        // type_info cannot be copied, so the row keeps a reference; the object behind a typeid
        // lives until the program ends.
        const std::type_info& type;
    };
    const Case cases[] = {
        {"palvern_level", typeid(GameRequests::Level)},
        {"level_order", typeid(GameRequests::LevelOrder)},
        {"player", typeid(Player)},
        {"bank", typeid(Bank)},
        {"gdpr_consent_record", typeid(GDPRConsentRecord)},
        {"xpromo_creative", typeid(XPromoCreative)},
    };
    for (const Case& row : cases) {
        auto instance = ServerObjectFactory::CreateInstance(row.name);
        ASSERT_NE(instance, nullptr) << row.name;
        const ServerObjectBase& object = *instance;
        EXPECT_EQ(typeid(object), row.type) << row.name;
    }
    // For these names only the existence of a registration is checked, not the class behind it.
    for (const char* name :
         {"currency", "inventory_item", "base_inventory", "inventory_group", "inventory_item_category", "item_rarity",
          "mutation_history_data", "cross_promotion_ad", "cross_promotion_location", "xpromo_struct"}) {
        EXPECT_NE(ServerObjectFactory::CreateInstance(name), nullptr) << name;
    }
}

TEST(ServerObjectDocument, BuiltInDocumentsReadTheirAnswers) {
    // The time in milliseconds does not fit 32 bits, so this also checks that it is read at full
    // width.
    Player player;
    player.ParseResponse(ParseObject(R"({"object_id": "p1", "object_type": "player", "country": "DE",
        "last_active": 1700000000000, "record_analytics": true,
        "acquisition": [{"status": "organic", "campaign_hash": "c"}]})"),
                         true);
    EXPECT_EQ(player.country, "DE");
    EXPECT_EQ(player.lastActive, 1700000000000);
    EXPECT_TRUE(player.recordAnalytics);
    ASSERT_TRUE(player.acquisition.has_value());
    EXPECT_EQ((*player.acquisition)[0]->campaignHash, "c");

    GDPRConsentRecord::Element element;
    element.consentID = "v2";
    element.status = "consented";
    element.deviceTime = 1700000000000;
    // Compared as text, which fixes the order of the keys and the spacing as well as the values.
    EXPECT_EQ(Engine::Json::Write(element.GenerateHashTable(true)),
              R"({"consent_id":"v2", "status":"consented", "device_time":1700000000000})");

    GameRequests::Level level;
    // This answer has neither object_id nor object_type; the fields must be read without them.
    level.ParseResponse(
        ParseObject(R"({"client_id": "Stage_A", "level_type": "END_STAGE", "minigame_ids": ["a", "b"]})"), true);
    EXPECT_EQ(level.clientID, "Stage_A");
    EXPECT_EQ(*level.miniGameID, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace BackendTest
