// Saving and loading every core save bucket plus two game-like buckets (job
// history, morality changes, level counters), all dirty, with realistic contents;
// and, side by side, zlib alone compressing and inflating the same inner JSON
// texts. A save is the tables' texts written on the frame thread plus their stored
// texts (gzip, Base64, the envelope) made where the store makes them: here they are
// read back at once, which makes them. Goal: the whole save at most 1.5x zlib alone
// with one reused stream (BM_ZlibAloneDeflateReused), the load at most 8x inflate.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "core/save/SaveDataManager.h"
#include "core/save/buckets/BucketAnalytics.h"
#include "core/save/buckets/BucketAnalyticsProviderLocalStorage.h"
#include "core/save/buckets/BucketAudio.h"
#include "core/save/buckets/BucketClientAB.h"
#include "core/save/buckets/BucketCore.h"
#include "core/save/buckets/BucketDebug.h"
#include "core/save/buckets/BucketDevice.h"
#include "core/save/buckets/BucketGDPR.h"
#include "core/save/buckets/BucketGameCore.h"
#include "core/save/buckets/BucketHaptic.h"
#include "core/save/buckets/BucketRating.h"
#include "core/save/buckets/BucketUseStats.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Gzip.h"
#include "engine/json/JsonText.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

using namespace ZBCore;

// Fill writes CURRENT_LEVEL, STAGES_COMPLETED, BEST_MORALITY and LEVEL_ORDER as string literals,
// so a key renamed here must be renamed there too. The other four are registered but get no value
// from Fill.
class BucketGameProgress : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_GAME_PROGRESS";
    static constexpr std::string_view KEYS[] = {"CURRENT_LEVEL", "CURRENT_STAGE", "STAGES_COMPLETED", "LIVES_LIVED",
                                                "HEAVEN_COUNT",  "HELL_COUNT",    "LEVEL_ORDER",      "BEST_MORALITY"};
    void AddKeys(KeyBucketDict& dict) override {
        for (std::string_view key : KEYS) AddKey(dict, key);
    }
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

// Holds the bulkiest values Fill makes: a 200-entry history, five lists of 40 floats and a
// dictionary of 16 counts. LAST_JOB_TIME is registered but stays unwritten.
class BucketGameJobs : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_GAME_JOBS";
    static constexpr std::string_view KEYS[] = {"CURRENT_JOB", "JOB_HISTORY", "MORALITY_CHANGES", "JOB_COUNTS",
                                                "LAST_JOB_TIME"};
    void AddKeys(KeyBucketDict& dict) override {
        for (std::string_view key : KEYS) AddKey(dict, key);
    }
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

class GameDelegate : public SaveDataManager::IDelegate {
public:
    // Appends to the caller's vector, which takes ownership of both buckets; the delegate keeps no
    // pointer to them.
    void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& bucketsToAdd) override {
        bucketsToAdd.push_back(std::make_unique<BucketGameProgress>());
        bucketsToAdd.push_back(std::make_unique<BucketGameJobs>());
    }
};

// Fill picks from these by index modulo the size, and the strides in its comments assume 16 names.
const std::vector<std::string> kJobs = {
    "Jobs.Baby",         "Jobs.SmartKid",       "Jobs.BoringKid",   "Jobs.TroubledKid",
    "Jobs.Nerd",         "Jobs.CollegeDropout", "Jobs.Thug",        "Jobs.Doctor",
    "Jobs.OfficeWorker", "Jobs.Gangster",       "Jobs.Billionaire", "Jobs.HappyRetiree",
    "Jobs.Prisoner",     "Jobs.CrazyOldMan",    "Jobs.Inventor",    "Jobs.Philanthropist"};

// Dozens of values per core bucket through sub-keys, with lists and dictionaries.
void Fill(SaveDataManager& save) {
    // Each key written here gets 40 entries, one per sub-key "0" to "39", some with a prefix such
    // as "policy_".
    for (int i = 0; i < 40; ++i) {
        const std::string sub = std::to_string(i);
        save.SetString(BucketDevice::VENDOR_ID, sub, "3D1219C7C4C5404AAA1F6D2A48ADFDA4");
        save.SetInt(BucketUseStats::SESSION_COUNT, sub, 100 + i);
        save.SetInt(BucketUseStats::BOOT_COUNT, sub, 50 + i);
        // The LL suffix keeps the product in 64 bits: at i = 39 it is 3,369,600,000, more than a
        // 32-bit int can hold.
        save.SetLong(BucketUseStats::INSTALL_TIME, sub, 1672531200000 + i * 86400000LL);
        save.SetLong(BucketUseStats::ACCUMULATIVE_SESSION_TIME, sub, 360000LL * i);
        save.SetString(BucketUseStats::CURRENT_INSTALL_VERSION, sub, "1.0.0.1493");
        save.SetInt(BucketGameCore::PROGRESS_MANAGER_LEVEL_INDEX, sub, i);
        save.SetInt(BucketGameCore::PROGRESS_MANAGER_STAGE_INDEX, sub, i % 5);
        save.SetBool(BucketCore::IDFA_HARD_ANSWERED, sub, i % 2 == 0);
        save.SetBool(BucketCore::IDFA_HARD_ACCEPTED, sub, i % 3 == 0);
        save.SetBool(BucketGDPR::AGREED, "policy_" + sub, true);
        save.SetLong(BucketGDPR::TIME_AGREED, "policy_" + sub, 1672531200000 + i);
        save.SetBool(BucketAudio::MUSIC_ENABLED, sub, true);
        save.SetBool(BucketAudio::SFX_ENABLED, sub, false);
        save.SetBool(BucketRating::RATING_SHOWN, sub, i % 4 == 0);
        save.SetBool(BucketHaptic::HAPTIC_ENABLED, sub, true);
        save.SetString(BucketClientAB::AB_TEST_GROUP, "test_" + sub, "group_" + std::to_string(i % 3));
        save.SetInt(BucketAnalyticsProviderLocalStorage::ITEM_COUNT, sub, i);
        // A JSON text stored as a plain string value, so its quotes need escaping inside the
        // table's own JSON. For i = 7 the level field reads 7.
        save.SetString(BucketAnalyticsProviderLocalStorage::ITEM_JSON, sub,
                       R"({"event":"stage_complete","level":)" + sub + R"(,"morality":0.25,"job":"Jobs.Doctor"})");
        save.SetBool(BucketAnalytics::SENT_PLAYER_INSTALL_EVENT, sub, true);
        save.SetInt("CURRENT_LEVEL", sub, i);
        save.SetInt("STAGES_COMPLETED", sub, i * 5);
        save.SetFloat("BEST_MORALITY", sub, 0.01f * static_cast<float>(i));
        save.SetString("CURRENT_JOB", sub, kJobs[static_cast<std::size_t>(i) % kJobs.size()]);
    }
    std::map<std::string, int> debugChannels;
    for (int i = 0; i < 30; ++i) debugChannels["channel_" + std::to_string(i)] = i % 4;
    save.SetDictionary(BucketDebug::DEBUGGER_SETTINGS, "", debugChannels);
    std::vector<std::string> history;
    // A stride of 7 shares no factor with the 16 names, so the indexes run 0, 7, 14, 5 and so on
    // through all of them before repeating. The 200 entries are 12 full rounds and 8 more.
    for (int i = 0; i < 200; ++i) history.push_back(kJobs[static_cast<std::size_t>(i * 7) % kJobs.size()]);
    save.SetList("JOB_HISTORY", "", history);
    for (int stage = 0; stage < 5; ++stage) {
        std::vector<float> changes;
        // The remainder is 0 to 20, so the values lie between -0.5 and 0.5 in steps of 0.05. For
        // stage 0 and i = 1, 37 % 21 = 16, less 10 is 6, giving 0.30.
        for (int i = 0; i < 40; ++i) changes.push_back(0.05f * static_cast<float>((i * 37 + stage) % 21 - 10));
        save.SetList("MORALITY_CHANGES", std::to_string(stage), changes);
    }
    std::map<std::string, int> jobCounts;
    for (std::size_t i = 0; i < kJobs.size(); ++i) jobCounts[kJobs[i]] = static_cast<int>(i * 3);
    save.SetDictionary("JOB_COUNTS", "", jobCounts);
    std::vector<int> order;
    // 11 and 60 share no factor, so this is a permutation of 0 to 59 with no repeats: 0, 11, 22,
    // 33, 44, 55, 6 and so on.
    for (int i = 0; i < 60; ++i) order.push_back((i * 11) % 60);
    save.SetList("LEVEL_ORDER", "", order);
}

// The fixture each benchmark builds before its timed loop. Member order matters: save is
// constructed from *prefs, so prefs must come first, and on destruction save goes before the
// delegate and the store it was given.
struct World {
    std::unique_ptr<Engine::PreferenceStore> prefs = Engine::PreferenceStore::InMemory();
    GameDelegate delegate;
    SaveDataManager save{*prefs};
    // One uncompressed text per bucket, in the order of save.Buckets(). The zlib benchmarks work
    // on these, so both sides of the comparison handle the same bytes.
    std::vector<std::string> innerTexts;

    World() {
        // Initialise comes before Fill because the delegate's buckets, whose keys Fill writes, are
        // supplied through it.
        save.Initialise(&delegate);
        Fill(save);
        save.SaveToDisk();
        // The inner table texts, unpacked from what was stored.
        for (const auto& bucket : save.Buckets()) {
            // Undoes the storage layers from the outside in: envelope, Base64, gzip. Results are
            // dereferenced at once, so every bucket must already have been saved in this form. The
            // data pointer refers into stored, which has to stay alive until the decode.
            const auto stored = Engine::Json::Read(*prefs->FindString(bucket->GetBucketKey()));
            const auto* data = stored->AsObject()->Find("data")->AsString();
            const auto packed = Engine::Base64::Decode(*data);
            const auto text = Engine::Gzip::Decompress(*packed);
            innerTexts.emplace_back(text->begin(), text->end());
        }
    }
    // Sets each bucket's first entry to the value it already has, so the setter runs while the
    // contents, and with them innerTexts, stay the same. Every bucket needs at least one entry,
    // since begin() of an empty table can't be dereferenced; Fill has to see to that.
    void MarkAllDirty() {
        for (const auto& bucket : save.Buckets()) {
            const auto& [key, value] = *bucket->Data().begin();
            bucket->SetValue(key, value);
        }
    }
};

void BM_SaveAllBuckets(benchmark::State& state) {
    World world;
    std::size_t textBytes = 0;
    for (const std::string& text : world.innerTexts) textBytes += text.size();
    std::vector<std::string> keys;
    // Copied into strings ahead of the loop so that collecting the keys isn't timed.
    for (const auto& bucket : world.save.Buckets()) keys.emplace_back(bucket->GetBucketKey());
    for (auto _ : state) {
        // Runs inside the timed loop, so the measured save includes one SetValue per bucket.
        world.MarkAllDirty();
        world.save.SaveToDisk();
        for (const std::string& key : keys) benchmark::DoNotOptimize(world.prefs->FindString(key));
        benchmark::ClobberMemory();
    }
    state.counters["buckets"] = static_cast<double>(world.save.Buckets().size());
    // Counts uncompressed text, as BM_ZlibAloneCompress does, so the two throughput figures can be
    // compared directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * textBytes));
}
BENCHMARK(BM_SaveAllBuckets)->Unit(benchmark::kMicrosecond);

// compress2 sets up and frees a whole deflate state on each call, so this figure includes that
// cost for every text; BM_ZlibAloneDeflateReused pays it once, outside the loop.
void BM_ZlibAloneCompress(benchmark::State& state) {
    World world;
    // One 1,048,576-byte buffer made before timing and overwritten by each text, so no output
    // allocation is measured.
    std::vector<Bytef> out(1 << 20);
    std::size_t textBytes = 0;
    for (const std::string& text : world.innerTexts) textBytes += text.size();
    for (auto _ : state) {
        for (const std::string& text : world.innerTexts) {
            // compress2 reads this as the buffer's capacity and overwrites it with the compressed
            // length. It has to be set again for each text, or the next one would be limited to
            // the size of the last result.
            uLongf size = static_cast<uLongf>(out.size());
            compress2(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()),
                      Z_DEFAULT_COMPRESSION);
            benchmark::DoNotOptimize(size);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * textBytes));
}
BENCHMARK(BM_ZlibAloneCompress)->Unit(benchmark::kMicrosecond);

// zlib at its cheapest: one gzip stream for all texts, reset between them.
void BM_ZlibAloneDeflateReused(benchmark::State& state) {
    World world;
    std::vector<Bytef> out(1 << 20);
    z_stream stream{};
    // 15 selects the largest window and the added 16 a gzip wrapper instead of zlib's own, the
    // same container the stored tables use.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    for (auto _ : state) {
        for (const std::string& text : world.innerTexts) {
            // Starts a new stream while keeping the memory already allocated. Without it the
            // second text would meet a stream that had already finished.
            deflateReset(&stream);
            stream.next_in = reinterpret_cast<const Bytef*>(text.data());
            stream.avail_in = static_cast<uInt>(text.size());
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            // The whole input is present and Z_FINISH is given, so one call completes the text as
            // long as the output fits the buffer.
            benchmark::DoNotOptimize(deflate(&stream, Z_FINISH));
        }
        benchmark::ClobberMemory();
    }
    deflateEnd(&stream);
}
BENCHMARK(BM_ZlibAloneDeflateReused)->Unit(benchmark::kMicrosecond);

// Loads the same stored texts on each pass, as nothing is saved inside the loop. The constructor
// of World has already read every bucket back once, so making the stored texts isn't part of the
// load time.
void BM_LoadAllBuckets(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        for (const auto& bucket : world.save.Buckets()) bucket->LoadFromDisk(*world.prefs);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LoadAllBuckets)->Unit(benchmark::kMicrosecond);

// Packs the texts before the loop, so just the decompression is timed. These are zlib streams
// without Base64 or an envelope, which makes this the floor for BM_LoadAllBuckets.
void BM_ZlibAloneInflate(benchmark::State& state) {
    World world;
    std::vector<std::vector<Bytef>> packed;
    for (const std::string& text : world.innerTexts) {
        // The worst-case compressed length, which guarantees that compress2 has enough room
        // whatever the text.
        uLongf size = compressBound(static_cast<uLong>(text.size()));
        std::vector<Bytef> bytes(size);
        compress2(bytes.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()),
                  Z_DEFAULT_COMPRESSION);
        // Cuts the buffer to the length compress2 reported, because the loop passes bytes.size()
        // as the input length.
        bytes.resize(size);
        packed.push_back(std::move(bytes));
    }
    std::vector<Bytef> out(1 << 20);
    for (auto _ : state) {
        for (const std::vector<Bytef>& bytes : packed) {
            // Capacity going in, inflated length coming out, so it is reset for each text. The
            // buffer must be at least as large as the longest inner text.
            uLongf size = static_cast<uLongf>(out.size());
            uncompress(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()));
            benchmark::DoNotOptimize(size);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ZlibAloneInflate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
