/*
 * Drives ServerCache through whole round trips: documents and answers go in,
 * WriteOutSerializeCache packs them into a snapshot file, and a second cache on the same folder
 * loads it. Each write sets the former newest file aside as the previous generation, so a test
 * that needs both must write twice. The shared host supplies the clock and the requests to save
 * and collects the requests a load puts back, while the resources map supplies the packaged files.
 * Damage is made by editing the files' bytes directly between a write and a load.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <thread>

#include "backend/cache/CacheSnapshot.h"
#include "backend/documents/BuiltInServerObjects.h"
#include "backend/documents/types/Bank.h"
#include "backend/documents/types/Inventory.h"
#include "backend/response/ResponseObjectHandler.h"
#include "engine/log/Log.h"
#include "tests/backend/cache/FormatOneCacheFile.h"
#include "tests/backend/support/CacheFixture.h"
#include "tests/backend/support/JsonHelpers.h"

namespace BackendTest {
namespace {

using ZBServer::Server::CacheFiles;
using ZBServer::Server::QueueItem;
using ZBServer::Server::ServerCache;

// A note that needs another cached note alongside it.
class LinkedNote : public NoteDocument {
public:
    std::string link;
    // Populate has to run first, because a document loaded from a file keeps its fields unparsed
    // and link would still be empty.
    std::optional<std::vector<std::string>> GetCacheDependecies() override {
        Populate();
        return std::vector<std::string>{link};
    }

protected:
    // The base mappings are added first so that the ordinary note fields are parsed along with
    // link.
    void AddMappings() override {
        NoteDocument::AddMappings();
        AddMapping("link", &LinkedNote::link);
    }
};

class ServerCacheTest : public CacheFixture {
protected:
    // The types are registered before a test loads or parses anything, since a cached document is
    // built from its object_type name. An entry with an unregistered name is left out of the
    // cache.
    void SetUp() override {
        CacheFixture::SetUp();
        ZBServer::Server::RegisterBuiltInServerObjects();
        ZBServer::Server::ServerObjectFactory::RegisterType<LinkedNote>("test_linked_note");
    }

    // A note marked for the cache file.
    static void Keep(ServerCache& cache, const std::string& id, const std::string& body, std::int64_t updatedOn = 1) {
        // The default update time is 1, and an equal time does not replace a document. To change a
        // kept note, pass a higher one: Keep(a, "previous") followed by Keep(a, "newest", 2)
        // leaves "newest".
        auto note = Note(id, body, updatedOn);
        note->SetWriteToDisk();
        cache.SetObject(id, note);
    }

    // Returns a marker for a missing document so that it can't be confused with an empty body. The
    // cast is unchecked, so the id must belong to a NoteDocument or a type derived from it.
    std::string BodyOf(ServerCache& cache, const std::string& id) {
        const auto item = cache.GetObject(id);
        if (!item) return "<missing>";
        item->objectData->Populate();
        return static_cast<NoteDocument&>(*item->objectData).body;
    }

    // The ids in one snapshot file, read on its own.
    std::vector<std::string> IdsIn(std::string_view name) {
        // Reads exactly the named file, whereas LoadCache would fall back to another generation
        // and hide a bad one.
        const CacheFiles files(folder.Path());
        std::string error;
        const auto encoded = files.ReadCompressed(name, error);
        EXPECT_TRUE(encoded) << name << ": " << error;
        if (!encoded) return {};
        // Decoding needs a cache to work with. A scratch one keeps the cache under test out of it.
        auto scratch = MakeCache();
        const auto snapshot = ZBServer::Server::DecodeSnapshot(*encoded, *scratch);
        EXPECT_TRUE(snapshot);
        std::vector<std::string> ids;
        if (snapshot) {
            for (const auto& [id, document] : snapshot->cacheObjects) ids.push_back(id);
        }
        return ids;
    }

    // Stream buffer iterators copy the bytes unchanged, whitespace included. A file that can't be
    // opened gives an empty vector.
    std::vector<std::uint8_t> Bytes(std::string_view name) {
        std::ifstream in(folder / std::string(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Replaces the whole content and creates the file if needed. An empty vector leaves a file of
    // zero length, which is a different case from no file.
    void Overwrite(std::string_view name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(folder / std::string(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The snapshot file layout of a cache holding the given notes, for packaged resources.
    std::string PackagedSnapshotOf(const std::vector<std::pair<std::string, std::string>>& notes) {
        // The snapshot is written in a folder of its own, so the test's data folder stays as it
        // was. The host is shared, though: requests in host.toSave at this moment would end up in
        // the packaged snapshot too.
        TestSupport::TempDir scratchFolder;
        ZBServer::Server::ServerCacheSettings settings;
        settings.dataFolder = scratchFolder.Path();
        ServerCache scratch(host, settings);
        for (const auto& [id, body] : notes) Keep(scratch, id, body);
        EXPECT_TRUE(scratch.WriteOutSerializeCache(false));
        std::ifstream in(scratchFolder / std::string(CacheFiles::NEWEST), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(ServerCacheTest, AnEqualUpdateTimeRefreshesOnlyTheStorageTime) {
    auto cache = MakeCache();
    cache->SetObject("n", Note("n", "first", 5));
    cache->SetCacheItemImportant("n", true);
    // Moves the clock so that a refreshed createdTime differs from the one set by the first
    // SetObject.
    host.deviceNow += 1000;
    // Update time 5 against 5: the cached body stays, but the item counts as stored now. Below, 6
    // replaces the note and 4 is ignored.
    cache->SetObject("n", Note("n", "same time", 5));
    EXPECT_EQ(BodyOf(*cache, "n"), "first");
    EXPECT_EQ(cache->GetObject("n")->createdTime, host.deviceNow);

    cache->SetObject("n", Note("n", "newer", 6));
    EXPECT_EQ(BodyOf(*cache, "n"), "newer");
    EXPECT_TRUE(cache->GetObject("n")->isImportant) << "a replacement keeps the importance";
    cache->SetObject("n", Note("n", "older", 4));
    EXPECT_EQ(BodyOf(*cache, "n"), "newer");

    // The item was stored at the current time, so its age is 0 and a timeout of 1 accepts it. One
    // tick later the age equals the timeout and the lookup misses, so the limit itself is already
    // too old.
    EXPECT_NE(cache->GetObjectWithinTimeout("n", 1), nullptr);
    host.deviceNow += 1;
    EXPECT_EQ(cache->GetObjectWithinTimeout("n", 1), nullptr);
    EXPECT_EQ(cache->GetObject(""), nullptr);
}

TEST_F(ServerCacheTest, TwoWritesLeaveBothGenerationsReadableByTheUserOnly) {
    auto cache = MakeCache();
    Keep(*cache, "a", "one");
    ASSERT_TRUE(cache->WriteOutSerializeCache(false));
    // The second write makes the two files differ: the previous generation holds a alone, the
    // newest holds a and b.
    Keep(*cache, "b", "two");
    ASSERT_TRUE(cache->WriteOutSerializeCache(false));
    EXPECT_EQ(IdsIn(CacheFiles::PREVIOUS), (std::vector<std::string>{"a"}));
    EXPECT_EQ(IdsIn(CacheFiles::NEWEST), (std::vector<std::string>{"a", "b"}));
    struct stat info {};
    ASSERT_EQ(::stat((folder / std::string(CacheFiles::NEWEST)).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(std::filesystem::exists(folder / (std::string(CacheFiles::NEWEST) + ".tmp")));

    auto reloaded = MakeCache();
    reloaded->LoadCache();
    ASSERT_NE(reloaded->GetObject("b"), nullptr);
    // Must come before BodyOf, which populates the document and would make this check fail.
    EXPECT_FALSE(reloaded->GetObject("b")->objectData->IsPopulated()) << "documents wait unparsed until used";
    EXPECT_TRUE(reloaded->GetObject("b")->objectData->ShouldWriteToDisk());
    EXPECT_EQ(BodyOf(*reloaded, "b"), "two");
}

TEST_F(ServerCacheTest, ADamagedNewestGenerationFallsBackToThePreviousOne) {
    {
        auto cache = MakeCache();
        Keep(*cache, "a", "previous");
        ASSERT_TRUE(cache->WriteOutSerializeCache(false));
        Keep(*cache, "a", "newest", 2);
        ASSERT_TRUE(cache->WriteOutSerializeCache(false));
    }
    // Taken once from the intact file. Each case below changes its own copy, so the damages don't
    // add up.
    const std::vector<std::uint8_t> good = Bytes(CacheFiles::NEWEST);
    struct Damage {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Damage> damages;
    damages.push_back({"empty", {}});
    damages.push_back({"cut after the length", {good.begin(), good.begin() + 4}});
    // The vector's iterators move by a signed distance, hence the cast of the unsigned size.
    damages.push_back({"cut in half", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)}});
    damages.push_back({"one byte short", {good.begin(), good.end() - 1}});
    auto flipped = good;
    // XOR with a value other than zero is certain to change the byte, whatever it was. Assigning a
    // fixed value could happen to write the byte already there.
    flipped[flipped.size() / 2] ^= 0x5A;
    damages.push_back({"flipped byte", flipped});
    auto lying = good;
    // Flipping the lowest bit makes the stored length wrong by exactly one, the smallest possible
    // lie.
    lying[0] ^= 0x01;  // the stored length no longer matches
    damages.push_back({"wrong length", lying});
    auto negative = good;
    // The length takes the first four bytes, lowest byte first, so index 3 holds the sign bit.
    // 0x80 there makes the number negative.
    negative[3] = 0x80;
    damages.push_back({"negative length", negative});
    auto huge = good;
    // With 0x7F as the top byte the length is still positive but at least 0x7F000000, which is
    // 2130706432 bytes.
    huge[3] = 0x7F;  // far beyond any snapshot: refused before inflating
    damages.push_back({"huge length", huge});
    auto trailing = good;
    trailing.push_back(0);
    damages.push_back({"trailing byte", trailing});

    // The previous generation is left alone throughout, so each case starts from the same good
    // fallback. The log capture is new each time, so every case has to produce its own error
    // naming the newest file.
    for (const Damage& damage : damages) {
        Overwrite(CacheFiles::NEWEST, damage.bytes);
        Engine::LogCapture log;
        auto cache = MakeCache();
        cache->LoadCache();
        EXPECT_EQ(BodyOf(*cache, "a"), "previous") << damage.name;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, CacheFiles::NEWEST)) << damage.name;
    }
}

TEST_F(ServerCacheTest, TheGenerationNamedByThePreferenceIsReadOnce) {
    {
        auto cache = MakeCache();
        Keep(*cache, "a", "previous");
        ASSERT_TRUE(cache->WriteOutSerializeCache(false));
        Keep(*cache, "a", "newest", 2);
        ASSERT_TRUE(cache->WriteOutSerializeCache(false));
    }
    // The value 2 selects the previous generation even though the newest is intact. Loading puts
    // the preference back to -1, so the choice holds for a single load.
    preferences->SetInt("FILE_TO_LOAD", 2);
    auto chosen = MakeCache();
    chosen->LoadCache();
    EXPECT_EQ(BodyOf(*chosen, "a"), "previous");
    EXPECT_EQ(preferences->GetInt("FILE_TO_LOAD"), -1);

    // A damaged chosen generation falls back to the other one, not to nothing.
    Overwrite(CacheFiles::PREVIOUS, {1, 2, 3});
    // Has to be set again because the load above has reset it.
    preferences->SetInt("FILE_TO_LOAD", 2);
    Engine::LogCapture log;
    auto fallback = MakeCache();
    fallback->LoadCache();
    EXPECT_EQ(BodyOf(*fallback, "a"), "newest");
}

TEST_F(ServerCacheTest, WhenEveryFileIsDamagedThePackagedCacheIsUsed) {
    resources["Configs/orvane_cache_serialized"] = PackagedSnapshotOf({{"p", "packaged"}});
    // The three files exist and fail in different ways: one has more than four bytes of nonsense,
    // one is empty, and one stops after four bytes. The load has to get past each of them before
    // it turns to the packaged snapshot.
    Overwrite(CacheFiles::NEWEST, {9, 9, 9, 9, 9});
    Overwrite(CacheFiles::PREVIOUS, {});
    Overwrite(CacheFiles::OLD_PLAIN, {'Z', 'B', 'S', 'C'});
    Engine::LogCapture log;
    auto cache = MakeCache();
    cache->LoadCache();
    EXPECT_EQ(BodyOf(*cache, "p"), "packaged");
    // Packaged documents come out marked for the cache file, so the next write carries them into
    // the user's own snapshot.
    EXPECT_TRUE(cache->GetObject("p")->objectData->ShouldWriteToDisk());
    EXPECT_FALSE(std::filesystem::exists(folder / std::string(CacheFiles::NEWEST))) << "damaged files are deleted";
    EXPECT_FALSE(std::filesystem::exists(folder / std::string(CacheFiles::OLD_PLAIN)));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No cache file"));
}

TEST_F(ServerCacheTest, AFreshInstallationStartsFromThePackagedSnapshot) {
    resources["Configs/orvane_cache_serialized"] = PackagedSnapshotOf({{"p", "packaged"}, {"q", "too"}});
    resources["Configs/orvane_cache"] = R"({"cached_objects": {"j": {"object_type": "test_note", "body": "json"}}})";
    auto cache = MakeCache();
    cache->LoadCache();
    // The count is 2, for p and q. The JSON resource offers j as well, but it is not merged in.
    EXPECT_EQ(cache->NumObjects(), 2u);
    EXPECT_TRUE(cache->GetObject("q")->objectData->ShouldWriteToDisk());
    EXPECT_EQ(cache->GetObject("j"), nullptr) << "the JSON cache is only read without any snapshot";

    // The packaged snapshot is now present but unreadable. The JSON resource is still there, and
    // the count of 0 shows that it doesn't stand in for a broken snapshot.
    resources["Configs/orvane_cache_serialized"] = "garbage";
    Engine::LogCapture log;
    auto broken = MakeCache();
    broken->LoadCache();
    EXPECT_EQ(broken->NumObjects(), 0u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "packaged cache"));
}

TEST_F(ServerCacheTest, ReadsTheOlderJsonCache) {
    // The queued request in the JSON text has no offset, so the loaded request gets the host's
    // value, which is checked below.
    host.offset = 40;
    const std::string text = R"({
        "cached_objects": {"n": {"object_type": "test_note", "object_id": "n", "body": "from json"},
                           "u": {"object_type": "unknown", "object_id": "u"}, "bad": 5},
        "cached_queue": {"any": {"method": "PUT", "endpoint": "gdpr", "action": "consent", "request_hash": "h",
                                 "request_data": {"args": {"consent_list": []}, "time": 5, "uri": "https://x/gdpr/consent"}}},
        "cached_requests": {"key1": {"creation_time": 3, "order": ["n"], "hit_ids": ["n"], "helper_object_ids": []}}})";
    { std::ofstream(folder / "orvane_cache.txt") << text; }
    auto cache = MakeCache();
    // The folder holds no snapshot file, so the load gets as far as the JSON one.
    cache->LoadCache();
    EXPECT_EQ(BodyOf(*cache, "n"), "from json");
    // Just n is counted. The entry u has a type that isn't registered and bad is a number instead
    // of an object; both are skipped without spoiling the rest.
    EXPECT_EQ(cache->NumObjects(), 1u);
    ASSERT_EQ(host.requeued.size(), 1u);
    const ZBServer::Requests::Request& request = host.requeued[0];
    EXPECT_EQ(request.method, "PUT");
    EXPECT_EQ(request.action, "consent");
    EXPECT_EQ(request.requestHash, "h");
    EXPECT_EQ(request.requestData.time, 5);
    // The flag is not in the file. Loading sets it to mark a request that came back from disk.
    EXPECT_TRUE(request.retryRequestFromDisk);
    EXPECT_EQ(request.utcOffset, 40);
    const auto answer = cache->GetStoredAnswer("key1");
    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(answer->ShouldWriteToDisk());
    EXPECT_NE(answer->GetHit("n"), nullptr);

    std::filesystem::remove(folder / "orvane_cache.txt");
    { std::ofstream(folder / "orvane_cache.txt") << "[1, 2]"; }
    Engine::LogCapture log;
    // The text is valid JSON, but its root is an array. The cache expects an object there and
    // starts empty.
    auto ignored = MakeCache();
    ignored->LoadCache();
    EXPECT_EQ(ignored->NumObjects(), 0u);
}

TEST_F(ServerCacheTest, SavedRequestsAndStoredAnswersSurviveARestart) {
    // The fields get values other than their defaults, so one that the snapshot lost would show up
    // in the comparisons after the reload.
    ZBServer::Requests::Request saved;
    saved.method = "PUT";
    saved.endpoint = "gdpr";
    saved.action = "consent";
    saved.requestHash = "signature";
    saved.requestData.time = 7;
    saved.requestData.args.Set("consent_list", Engine::Json::Array{Engine::Json::Object{}});
    // Too large for 32 bits, so the number survives only if arguments are stored at full width.
    saved.requestData.args.Set("big", std::int64_t{123456789012});
    saved.unAuthPayload = Engine::Json::Object{};
    saved.unAuthPayload->Set("locale", "de");
    saved.cacheObjectIDs = {"a", "b"};
    saved.hitCacheSearch = ZBServer::Requests::CacheSearchCriteria::For<NoteDocument>();
    saved.hitCacheSearch->fieldData["owner"] = "me";
    // A criteria object with nothing filled in still counts as an entry and has to come back as
    // one.
    saved.helperCacheSearch.push_back(ZBServer::Requests::CacheSearchCriteria{});
    saved.retryRequestFromDisk = true;
    saved.ignoreFrozenRequestsFlag = true;
    // The cache doesn't hold waiting requests itself; it takes them from the host when it writes
    // and hands them back to the host when it loads.
    host.toSave = {saved};

    {
        auto cache = MakeCache();
        QueueItem item;
        item.cacheKey = "answer-key";
        item.request.cacheToDisk = true;
        cache->CreateObjectHandler(
            ParseObject(R"({"hits": {"n": {"object_type": "test_note", "object_id": "n", "body": "hit"}},
                                                   "order": ["n"], "creation_key": "secret"})"),
            item);
        // The same item is reused with another key and cacheToDisk off, so the two answers differ
        // in whether they are kept. Its hit m must stay out of the file as well.
        item.cacheKey = "not-kept";
        item.request.cacheToDisk = false;
        cache->CreateObjectHandler(
            ParseObject(R"({"hits": {"m": {"object_type": "test_note", "object_id": "m"}}, "order": ["m"]})"), item);
        ASSERT_TRUE(cache->WriteOutSerializeCache(false));
    }
    const std::vector<std::uint8_t> file = Bytes(CacheFiles::NEWEST);
    std::string error;
    // The search for secrets has to run on the unpacked bytes. In the compressed file the words
    // might not appear literally, and the checks would pass without proving anything.
    const auto encoded = CacheFiles::Unpack(file, error);
    ASSERT_TRUE(encoded);
    const std::string plain(encoded->begin(), encoded->end());
    EXPECT_EQ(plain.find("signature"), std::string::npos) << "signatures are not written";
    EXPECT_EQ(plain.find("secret"), std::string::npos) << "creation keys are not written";

    auto cache = MakeCache();
    cache->LoadCache();
    ASSERT_EQ(host.requeued.size(), 1u);
    const ZBServer::Requests::Request& back = host.requeued[0];
    EXPECT_EQ(back.endpoint, "gdpr");
    EXPECT_EQ(back.requestData.args, saved.requestData.args);
    EXPECT_EQ(back.requestData.time, 7);
    EXPECT_EQ(back.unAuthPayload, saved.unAuthPayload);
    EXPECT_EQ(back.cacheObjectIDs, saved.cacheObjectIDs);
    // Stops the test here if the search is missing, because the next lines dereference it.
    ASSERT_TRUE(back.hitCacheSearch.has_value());
    EXPECT_TRUE(back.hitCacheSearch->type == ZBServer::Server::ServerObjectType::Of<NoteDocument>());
    EXPECT_EQ(back.hitCacheSearch->fieldData.at("owner"), "me");
    EXPECT_EQ(back.helperCacheSearch.size(), 1u);
    EXPECT_TRUE(back.ignoreFrozenRequestsFlag);
    // The signature set on the saved request was not written, so the request comes back without
    // one.
    EXPECT_TRUE(back.requestHash.empty());

    const auto answer = cache->GetStoredAnswer("answer-key");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetHit<NoteDocument>("n")->body, "hit");
    EXPECT_EQ(cache->GetStoredAnswer("not-kept"), nullptr);
    EXPECT_EQ(cache->GetObject("m"), nullptr) << "documents of answers not kept on disk are not written";
}

TEST_F(ServerCacheTest, EveryTruncationOfASnapshotIsRejected) {
    // One document, one waiting request and one stored answer put something in each part of the
    // snapshot, so the cuts below fall in all of them.
    auto cache = MakeCache();
    Keep(*cache, "a", "x");
    host.toSave.emplace_back();
    QueueItem item;
    item.cacheKey = "k";
    item.request.cacheToDisk = true;
    cache->CreateObjectHandler(
        ParseObject(R"({"hits": {"n": {"object_type": "test_note", "object_id": "n"}}, "order": ["n"]})"), item);
    ASSERT_TRUE(cache->WriteOutSerializeCache(false));
    std::string error;
    const auto encoded = CacheFiles::Unpack(Bytes(CacheFiles::NEWEST), error);
    ASSERT_TRUE(encoded);
    // Tries each proper prefix, from 0 bytes up to one byte short. The complete data is decoded
    // after the loop, which shows that the rejections come from the missing bytes and not from the
    // snapshot itself.
    for (std::size_t size = 0; size < encoded->size(); ++size) {
        EXPECT_FALSE(ZBServer::Server::DecodeSnapshot(std::span(encoded->data(), size), *cache)) << size;
    }
    EXPECT_TRUE(ZBServer::Server::DecodeSnapshot(*encoded, *cache));
}

TEST_F(ServerCacheTest, DiffsChangeOnlyWhatTheyCarry) {
    auto cache = MakeCache();
    auto note = Note("n", "body");
    // The diff doesn't mention the owner, so finding it unchanged afterwards shows that the note
    // was patched and not replaced.
    note->owner = "me";
    cache->SetObject("n", note);
    // Three cases: n exists and is patched, stray is not cached and has no object_type to build it
    // from, so it is dropped, and new has a type and is added.
    resources["Configs/Diffs/1.2.0"] = R"({"cached_objects": {
        "n": {"body": "patched"},
        "stray": {"body": "no type"},
        "new": {"object_type": "test_note", "object_id": "new", "body": "added"}}})";
    cache->LoadAndApplyDiff("1.2.0");
    EXPECT_EQ(BodyOf(*cache, "n"), "patched");
    EXPECT_EQ(static_cast<NoteDocument&>(*cache->GetObject("n")->objectData).owner, "me");
    EXPECT_EQ(cache->GetObject("stray"), nullptr);
    EXPECT_EQ(BodyOf(*cache, "new"), "added");
    EXPECT_TRUE(cache->GetObject("new")->objectData->ShouldWriteToDisk());

    Engine::LogCapture log;
    // The version becomes part of the resource path, so text that isn't a version number is
    // refused with an error.
    cache->LoadAndApplyDiff("../secrets");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Not a version number"));
}

TEST_F(ServerCacheTest, AnUpdateKeepsTheKeptTypesAndThePendingRequests) {
    // Made before host.toSave is filled. The other way round, the packaged snapshot would contain
    // the waiting request too, and the file would no longer be its sole source.
    resources["Configs/orvane_cache_serialized"] = PackagedSnapshotOf({{"shipped", "packaged"}});
    host.toSave.emplace_back();
    host.toSave.back().endpoint = "gdpr";
    {
        auto cache = MakeCache();
        auto bank = std::make_shared<ZBServer::Requests::Bank>();
        bank->ParseResponse(ParseObject(R"({"object_id": "b", "object_type": "bank", "balances": {"coins": 5}})"),
                            true);
        bank->SetWriteToDisk();
        cache->SetObject("b", bank);
        auto inventory = std::make_shared<ZBServer::Requests::Inventory>();
        inventory->ParseResponse(ParseObject(R"({"object_id": "i", "object_type": "base_inventory"})"), true);
        inventory->SetWriteToDisk();
        cache->SetObject("i", inventory);
        // An ordinary note, whose type is not in the list of kept types passed to
        // CleanAndLoadCache below.
        Keep(*cache, "old", "dropped");
        ASSERT_TRUE(cache->WriteOutSerializeCache(false));
    }
    // With the host's list empty, the request that reappears below can only have been read from
    // the file.
    host.toSave.clear();
    auto cache = MakeCache();
    // The first list names the types that survive the update and the second the diffs to apply,
    // none here. Bank b and inventory i stay, old goes, and the packaged note shipped is added.
    cache->CleanAndLoadCache({"base_inventory", "bank"}, {});
    EXPECT_EQ(cache->GetObject("old"), nullptr);
    EXPECT_EQ(BodyOf(*cache, "shipped"), "packaged");
    ASSERT_NE(cache->GetObject("b"), nullptr);
    cache->GetObject("b")->objectData->Populate();
    EXPECT_EQ(static_cast<ZBServer::Requests::Bank&>(*cache->GetObject("b")->objectData).balances.at("coins"), 5);
    EXPECT_NE(cache->GetObject("i"), nullptr);
    ASSERT_EQ(host.requeued.size(), 1u) << "a request waiting to be sent is not lost with the update";
    EXPECT_EQ(host.requeued[0].endpoint, "gdpr");
    // The three ids are b, i and shipped. Reading the file straight after the call shows that no
    // separate write is needed.
    EXPECT_EQ(IdsIn(CacheFiles::NEWEST).size(), 3u) << "the cleaned cache is written at once";
}

TEST_F(ServerCacheTest, WhileFrozenAnUpdateKeepsEverythingAndAppliesTheDiffs) {
    {
        auto cache = MakeCache();
        Keep(*cache, "n", "before");
        ASSERT_TRUE(cache->WriteOutSerializeCache(false));
    }
    host.frozen = true;
    // This diff has no object_type, so it can patch n but not create it. The final body therefore
    // also proves that n outlived the update.
    resources["Configs/Diffs/1.1"] = R"({"cached_objects": {"n": {"body": "one"}}})";
    resources["Configs/Diffs/1.2"] = R"({"cached_objects": {"n": {"body": "two"}}})";
    auto cache = MakeCache();
    // The list keeps banks alone, which would drop the note if the host weren't frozen. The diffs
    // run in the order given, so "two" overwrites "one".
    cache->CleanAndLoadCache({"bank"}, {"1.1", "1.2"});
    EXPECT_EQ(BodyOf(*cache, "n"), "two");
}

TEST_F(ServerCacheTest, ThreadedWritesReportOnTheMainThread) {
    auto cache = MakeCache();
    Keep(*cache, "a", "x");
    std::vector<bool> results;
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id reportedOn;
    // The callback refers to local variables, so it has to run before the test ends;
    // DrainWriteCompletions sees to that.
    ASSERT_TRUE(cache->WriteOutSerializeCache(true, [&](bool success) {
        results.push_back(success);
        reportedOn = std::this_thread::get_id();
    }));
    // Waits for the file work alone. The callback stays queued until DrainWriteCompletions runs it
    // on the calling thread.
    cache->WaitForWrites();
    EXPECT_TRUE(results.empty()) << "completions wait for the main thread";
    cache->DrainWriteCompletions();
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_EQ(reportedOn, main);
    EXPECT_EQ(IdsIn(CacheFiles::NEWEST), (std::vector<std::string>{"a"}));

    // Deleting the files supersedes a write still waiting, whichever runs first.
    ASSERT_TRUE(cache->WriteOutSerializeCache(true));
    cache->NukeLocalCache();
    // Without this wait the file could be missing simply because the writer hadn't got to it yet.
    cache->WaitForWrites();
    EXPECT_FALSE(std::filesystem::exists(folder / std::string(CacheFiles::NEWEST)));
}

TEST_F(ServerCacheTest, TheFirstWriteMakesAMissingDataFolder) {
    ZBServer::Server::ServerCacheSettings settings;
    // Two levels are missing, so creating just the last folder would not be enough.
    settings.dataFolder = folder / "not" / "yet";
    ServerCache cache(host, settings);
    Keep(cache, "a", "x");
    ASSERT_TRUE(cache.WriteOutSerializeCache(false));
    EXPECT_TRUE(std::filesystem::is_regular_file(settings.dataFolder / std::string(CacheFiles::NEWEST)));
    // The first write finds no newest file to set aside, so a previous generation appears with the
    // second write.
    EXPECT_FALSE(std::filesystem::exists(settings.dataFolder / std::string(CacheFiles::PREVIOUS)));
    ASSERT_TRUE(cache.WriteOutSerializeCache(false));
    EXPECT_TRUE(std::filesystem::is_regular_file(settings.dataFolder / std::string(CacheFiles::PREVIOUS)));
}

TEST_F(ServerCacheTest, AFailedWriteIsReportedAndChangesNothingInMemory) {
    { std::ofstream(folder / "blocked") << "a file where the data folder should be"; }
    ZBServer::Server::ServerCacheSettings settings;
    // The path exists but is a plain file, so neither the folder nor a snapshot inside it can be
    // created.
    settings.dataFolder = folder / "blocked";
    ServerCache cache(host, settings);
    Keep(cache, "a", "x");
    Engine::LogCapture log;
    EXPECT_FALSE(cache.WriteOutSerializeCache(false));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Failed to serialize. Reason: "));
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error, "WriteOutSerializeCache failed, vendorID: vendor-1, playerID: player-1"));
    EXPECT_NE(cache.GetObject("a"), nullptr);
}

TEST_F(ServerCacheTest, ClearKeepsWhatIsImportantOrAwaited) {
    auto cache = MakeCache();
    cache->SetObject("plain", Note("plain", ""));
    cache->SetObject("important", Note("important", ""));
    cache->SetCacheItemImportant("important", true);
    auto awaited = Note("awaited", "");
    auto pending = std::make_shared<QueueItem>();
    pending->cacheKey = "pending-key";
    // Ties the note to a call still in progress. The same key is used for a stored answer below,
    // and both have to survive Clear.
    awaited->SetQueueItemDependancy(pending);
    cache->SetObject("awaited", awaited);
    QueueItem item;
    for (const char* key : {"pending-key", "dropped-key", "disk-key"}) {
        item.cacheKey = key;
        // Each answer has a different standing: disk-key is kept for its flag, pending-key for the
        // note that waits on it, and dropped-key has neither reason.
        item.request.cacheToDisk = std::string(key) == "disk-key";
        cache->CreateObjectHandler(ParseObject(R"({"hits": {}, "order": []})"), item);
    }
    cache->Clear();
    EXPECT_EQ(cache->GetObject("plain"), nullptr);
    EXPECT_NE(cache->GetObject("important"), nullptr);
    EXPECT_NE(cache->GetObject("awaited"), nullptr);
    EXPECT_NE(cache->GetStoredAnswer("pending-key"), nullptr);
    EXPECT_NE(cache->GetStoredAnswer("disk-key"), nullptr);
    EXPECT_EQ(cache->GetStoredAnswer("dropped-key"), nullptr);
}

TEST_F(ServerCacheTest, AnswersFromNamedDocumentsAreAsOldAsTheirOldestDocument) {
    auto cache = MakeCache();
    // The note is stored now but was updated 5000 earlier. The answer's creation time has to
    // follow the update time, or old data would look fresh.
    cache->SetObject("a", Note("a", "", host.deviceNow - 5000));
    auto linked = std::make_shared<LinkedNote>();
    linked->ParseResponse(
        ParseObject(R"({"object_id": "l", "object_type": "test_linked_note", "link": "dep", "updated_on": 1})"), true);
    cache->SetObject("l", linked);
    QueueItem item;
    // Each lookup that should be built anew gets its own key, because a successful one is stored
    // under its key and returned the next time.
    item.cacheKey = "named";
    item.request.cacheObjectIDs = {"a"};
    auto handler = cache->GetCachedObjectHandler(item);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->GetOrder(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(handler->GetCreationTime(), host.deviceNow - 5000);
    EXPECT_EQ(cache->GetStoredAnswer("named"), handler);

    // A missing dependency fails the lookup only when dependencies are required.
    item.cacheKey = "linked";
    item.request.cacheObjectIDs = {"l"};
    // The note l links to dep, which isn't cached yet. Dependencies are required unless the
    // request says otherwise, so there is no answer.
    EXPECT_EQ(cache->GetCachedObjectHandler(item), nullptr);
    item.request.requireCacheDependencies = false;
    ASSERT_NE(cache->GetCachedObjectHandler(item), nullptr);
    cache->SetObject("dep", Note("dep", ""));
    // The key linked already has an answer from the lookup that didn't require dependencies. A new
    // key makes the cache build one that includes dep as a helper object.
    item.cacheKey = "linked-complete";
    item.request.requireCacheDependencies = true;
    handler = cache->GetCachedObjectHandler(item);
    ASSERT_NE(handler, nullptr);
    EXPECT_NE(handler->GetHelperObject("dep"), nullptr);
    // The oldest document in this answer is l with update time 1.
    EXPECT_EQ(handler->GetCreationTime(), 1);

    // One uncached id is enough to refuse the whole answer, even though a is available.
    item.request.cacheObjectIDs = {"a", "not-cached"};
    item.cacheKey = "unanswered";
    EXPECT_EQ(cache->GetCachedObjectHandler(item), nullptr);
}

TEST_F(ServerCacheTest, AnswersCanBeFoundBySearchingTheCache) {
    auto cache = MakeCache();
    QueueItem item;
    item.cacheKey = "search";
    item.request.hitCacheSearch = ZBServer::Requests::CacheSearchCriteria::For<NoteDocument>();
    item.request.hitCacheSearch->fieldData["owner"] = "me";
    EXPECT_EQ(cache->GetCachedObjectHandler(item), nullptr) << "nothing found, no answer";

    auto mine = Note("m", "", 300);
    mine->owner = "me";
    cache->SetObject("m", mine);
    auto special = std::make_shared<SpecialNote>();
    special->ParseResponse(ParseObject(R"({"object_id": "s", "owner": "me", "updated_on": 200})"), true);
    cache->SetObject("s", special);
    cache->SetObject("other", Note("other", "", 100));
    // The criteria name the base document type, so they match all three notes, including other,
    // which is not a hit because its owner differs.
    item.request.helperCacheSearch = {ZBServer::Requests::CacheSearchCriteria::For<ServerObjectDocument>()};
    // Uses the same key as the empty search above, which shows that a failed search isn't
    // remembered as an answer.
    const auto handler = cache->GetCachedObjectHandler(item);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->GetOrder(), (std::vector<std::string>{"m", "s"})) << "derived types match too";
    EXPECT_EQ(handler->HelperObjectIDs().Size(), 3u);
    // The update times are 300 for m, 200 for s and 100 for other. The helper object other is the
    // oldest, so helpers count towards the age as well as hits.
    EXPECT_EQ(handler->GetCreationTime(), 100);

    // The stored answer is used next time, searched again when asked to.
    cache->SetObject("later", Note("later", "", 400));
    static_cast<NoteDocument&>(*cache->GetObject("later")->objectData).owner = "me";
    // Makes the cache run the hit search again for an answer it has already stored. The new match
    // later joins the existing handler, so code holding that handler sees the change.
    item.request.hitCacheSearch->includeInServerResponse = true;
    const auto again = cache->GetCachedObjectHandler(item);
    EXPECT_EQ(again, handler);
    EXPECT_EQ(again->GetOrder(), (std::vector<std::string>{"later", "m", "s"}));
}

// ---- documents kept encoded until used -------------------------------------------

TEST_F(ServerCacheTest, AFileOfTheFirstFormatLoadsAndIsWrittenBackByteForByte) {
    const std::vector<std::uint8_t> file(kFormatOneCacheFile.begin(), kFormatOneCacheFile.end());
    std::string error;
    // The comparison is made on unpacked bytes, so it tests the snapshot's encoding and does not
    // depend on how it was compressed.
    const auto original = CacheFiles::Unpack(file, error);
    ASSERT_TRUE(original) << error;
    // Written back untouched (documents still encoded) and after every document was
    // decoded and populated (written from the fields): the same bytes either way.
    for (const bool populate : {false, true}) {
        SCOPED_TRACE(populate ? "populated" : "untouched");
        Overwrite(CacheFiles::NEWEST, file);
        // The first round's write leaves a previous generation behind. Removing it means the
        // second round can't pass by loading that file instead.
        std::filesystem::remove(folder / std::string(CacheFiles::PREVIOUS));
        // The host keeps adding to this list, and the count further down expects a single request
        // per round.
        host.requeued.clear();
        auto cache = MakeCache();
        cache->LoadCache();
        ASSERT_EQ(cache->NumObjects(), 3u);
        if (populate) {
            const auto kinds = cache->GetObject("k");
            ASSERT_NE(kinds, nullptr);
            auto& document = static_cast<KindsDocument&>(*kinds->objectData);
            document.Populate();
            EXPECT_EQ(document.updatedOn, 1700000000123);
            EXPECT_EQ(document.intValue, -7);
            // Beyond the 32-bit range, so a field read at the wrong width would give another
            // number.
            EXPECT_EQ(document.longValue, 9000000000);
            // 1.5 has an exact binary form, so comparing with == is sound here.
            EXPECT_EQ(document.floatValue, 1.5f);
            EXPECT_EQ(document.text, "t\u00e9xt");
            ASSERT_NE(document.nested, nullptr);
            EXPECT_EQ(document.nested->values, (std::optional<std::vector<std::int32_t>>{{1, 2}}));
            ASSERT_TRUE(document.records.has_value());
            ASSERT_EQ(document.records->size(), 2u);
            EXPECT_EQ((*document.records)[1]->label, "r2");
            EXPECT_EQ(document.jagged->at(2), (std::optional<std::vector<std::string>>{{"c"}}));
            EXPECT_EQ(document.counts.at("y"), 2);
            EXPECT_EQ(document.recordsByKey.at("q")->number, 9);
            EXPECT_EQ(document.nestedCounts.at("o").at("i"), 1);
            EXPECT_EQ(document.listsByKey.at("l"), (std::optional<std::vector<std::int32_t>>{{7, 8}}));
            ASSERT_NE(document.raw.Find("any"), nullptr);
            EXPECT_EQ(document.raw.Find("any")->AsArray()->size(), 5u);
            EXPECT_EQ(BodyOf(*cache, "n"), "hello");
            const auto answer = cache->GetStoredAnswer("answer-key");
            ASSERT_NE(answer, nullptr);
            EXPECT_EQ(answer->GetHit<NoteDocument>("h")->body, "hit");
        }
        ASSERT_EQ(host.requeued.size(), 1u);
        EXPECT_EQ(host.requeued[0].endpoint, "gdpr");
        // The saved request goes back as it was saved.
        host.toSave = host.requeued;
        // Loading turned this flag on. It has to be off again, as in the original file, for the
        // rewritten bytes to match.
        host.toSave[0].retryRequestFromDisk = false;
        ASSERT_TRUE(cache->WriteOutSerializeCache(false));
        const auto rewritten = CacheFiles::Unpack(Bytes(CacheFiles::NEWEST), error);
        ASSERT_TRUE(rewritten) << error;
        EXPECT_EQ(*rewritten, *original);
        host.toSave.clear();
    }
}

TEST_F(ServerCacheTest, ADocumentDamagedInsideAnIntactFileIsDroppedWhenFirstUsed) {
    // A float that is not finite is written but never read back: before documents were
    // decoded lazily it made the whole file unreadable.
    const auto write = [&] {
        auto cache = MakeCache();
        Keep(*cache, "good", "kept");
        auto kinds = std::make_shared<KindsDocument>();
        kinds->objectID = "bad";
        kinds->objectType = "test_kinds";
        // The rest of the document is well formed, so the file unpacks and its structure is
        // intact. The value is refused only when this one document is decoded.
        kinds->floatValue = std::numeric_limits<float>::quiet_NaN();
        kinds->SetWriteToDisk();
        cache->SetObject("bad", kinds);
        // An assertion inside a lambda returns from the lambda alone. A failed write marks the
        // test as failed, but the loop carries on.
        ASSERT_TRUE(cache->WriteOutSerializeCache(false));
    };
    struct Use {
        const char* name;
        std::function<bool(ServerCache&)> found;  // whether the use saw the bad document
    };
    // The three ways of reaching a document each have to notice the damage themselves and treat it
    // as a miss.
    const std::vector<Use> uses = {
        {"lookup", [](ServerCache& cache) { return cache.GetObject("bad") != nullptr; }},
        {"search",
         [](ServerCache& cache) {
             const auto found = cache.SearchCache(ZBServer::Requests::CacheSearchCriteria::For<KindsDocument>());
             return !found.empty();
         }},
        {"answer from named documents",
         [](ServerCache& cache) {
             QueueItem item;
             item.cacheKey = "named";
             item.request.cacheObjectIDs = {"bad"};
             return cache.GetCachedObjectHandler(item) != nullptr;
         }},
    };
    for (const Use& use : uses) {
        SCOPED_TRACE(use.name);
        write();
        Engine::LogCapture log;
        auto cache = MakeCache();
        cache->LoadCache();
        // Both good and bad are counted, since a document doesn't have to be decoded to be
        // counted.
        EXPECT_EQ(cache->NumObjects(), 2u) << "the file itself is intact";
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << "nothing is decoded before it is used";
        EXPECT_FALSE(use.found(*cache)) << "a miss, so the call goes to the network";
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "\"bad\""));
        // The first use has already dropped the document, so this is an ordinary miss and adds no
        // second error to the count checked below.
        EXPECT_FALSE(use.found(*cache));
        EXPECT_EQ(cache->GetObject("bad"), nullptr);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << "reported once";
        EXPECT_EQ(BodyOf(*cache, "good"), "kept");
        // The next snapshot no longer carries it.
        ASSERT_TRUE(cache->WriteOutSerializeCache(false));
        EXPECT_EQ(IdsIn(CacheFiles::NEWEST), (std::vector<std::string>{"good"}));
    }
}

TEST_F(ServerCacheTest, AHugeDocumentRoundTrips) {
    // 8 << 20 is 8388608 characters, far larger than the other test documents. The size_t operand
    // keeps the shift in the type the string constructor takes.
    const std::string body(std::size_t{8} << 20, 'x');
    {
        auto cache = MakeCache();
        Keep(*cache, "small", "s");
        Keep(*cache, "huge", body);
        ASSERT_TRUE(cache->WriteOutSerializeCache(false));
    }
    auto cache = MakeCache();
    cache->LoadCache();
    EXPECT_EQ(BodyOf(*cache, "small"), "s");
    // Compares sizes here; the full content is compared after the second round trip.
    EXPECT_EQ(BodyOf(*cache, "huge").size(), body.size());
    // Untouched documents are written back from their encoded bytes.
    Keep(*cache, "new", "n");
    ASSERT_TRUE(cache->WriteOutSerializeCache(false));
    auto again = MakeCache();
    again->LoadCache();
    EXPECT_EQ(BodyOf(*again, "huge"), body);
    EXPECT_EQ(BodyOf(*again, "new"), "n");
}

TEST_F(ServerCacheTest, ALoadWhileTheWriterThreadWritesSeesOneWholeSnapshot) {
    auto writer = MakeCache();
    Keep(*writer, "a", "first");
    ASSERT_TRUE(writer->WriteOutSerializeCache(false));
    // The only two states a reader may see. A mixture such as a and b would mean it read a
    // snapshot that was half written.
    const std::set<std::string> first = {"a"};
    const std::set<std::string> second = {"a", "b", "c"};
    // Even rounds add b and c, odd rounds remove them. The last round is 19, an odd one, so the
    // final file holds a alone.
    for (int round = 0; round < 20; ++round) {
        // The snapshots alternate, so a load can meet either one.
        if (round % 2 == 0) {
            // The notes were removed in the round before, so the default update time doesn't stop
            // them from being added again.
            Keep(*writer, "b", "second");
            Keep(*writer, "c", "second");
        } else {
            writer->RemoveObject("b");
            writer->RemoveObject("c");
        }
        ASSERT_TRUE(writer->WriteOutSerializeCache(true));
        // Read by another cache on the same folder while the write may still run.
        auto reader = MakeCache();
        reader->LoadCache();
        std::set<std::string> ids;
        for (const char* id : {"a", "b", "c"}) {
            if (reader->GetObject(id)) ids.insert(id);
        }
        EXPECT_TRUE(ids == first || ids == second) << "round " << round << ": " << ids.size() << " documents";
        // Ends the write before the next round changes the cache, so each reader competes with a
        // single write and the file it replaces is known.
        writer->WaitForWrites();
    }
    writer->DrainWriteCompletions();
    EXPECT_EQ(IdsIn(CacheFiles::NEWEST), (std::vector<std::string>{"a"}));
}

}  // namespace
}  // namespace BackendTest
