/*
 * Routes each save key to the one bucket that declares it, and moves the buckets between memory
 * and the preference store. Initialise creates the buckets, builds the key map and loads the
 * tables, in that order. After that, getters and setters find the bucket by key and the entry by
 * key plus subKey. Setters change memory only; SaveToDisk collects the text of changed buckets and
 * queues it, and Save also flushes the store. m_buckets owns the buckets while both dictionaries
 * hold raw pointers to them, so the three must be kept in step.
 */
#include "core/save/SaveDataManager.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <mutex>

#include "core/save/SaveCompressor.h"
#include "core/save/SaveJsonReader.h"
#include "core/save/SaveJsonWriter.h"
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
#include "engine/json/JsonText.h"
#include "engine/log/Log.h"
#include "engine/log/Quoted.h"
#include "engine/prefs/PreferenceStore.h"

namespace ZBCore {
namespace {

using Engine::Quoted;

constexpr std::string_view kTag = "SaveData";

// The parts are joined without a separator: "Level" with "12" gives "Level12", and so does
// "Level1" with "2". Keys within one bucket must be chosen so that such joins do not meet.
std::string FullKey(std::string_view key, std::string_view subKey) {
    std::string fullKey;
    fullKey.reserve(key.size() + subKey.size());
    fullKey += key;
    fullKey += subKey;
    return fullKey;
}

// Words for the mismatch report, which names the kind found but not the value. With no default
// case, a compiler can warn when a new kind is not handled.
std::string_view KindName(const Engine::Json::Value& value) {
    switch (value.GetKind()) {
        case Engine::Json::Kind::Null:
            return "null";
        case Engine::Json::Kind::Bool:
            return "a boolean";
        case Engine::Json::Kind::Int:
            return "an integer";
        case Engine::Json::Kind::Long:
            return "a 64-bit integer";
        case Engine::Json::Kind::Float:
            return "a float";
        case Engine::Json::Kind::String:
            return "a text";
        case Engine::Json::Kind::Array:
            return "an array";
        case Engine::Json::Kind::Object:
            return "an object";
    }
    return "unknown";
}

}  // namespace

// Shared between the manager and the save jobs it queues, so a job that runs after the manager is
// gone still has its compressor. The mutex is needed because a SaveCompressor has a single stream
// and a single output buffer.
struct SharedCompressor {
    std::mutex mutex;
    SaveCompressor compressor;
};

SaveDataManager::SaveDataManager(Engine::PreferenceStore& prefs)
    : m_prefs(prefs), m_compressor(std::make_shared<SharedCompressor>()) {}

SaveDataManager::~SaveDataManager() = default;

bool SaveDataManager::WantsServerTransfer() const {
    return false;
}

// The order here is the order in which buckets are loaded, asked and saved. Built-in buckets come
// first and nothing may be replaced, so a project bucket that reuses one of their storage keys is
// dropped with a warning.
void SaveDataManager::CreateBuckets() {
    AddBucket(std::make_unique<BucketDevice>(), false);
    AddBucket(std::make_unique<BucketUseStats>(), false);
    AddBucket(std::make_unique<BucketDebug>(), false);
    AddBucket(std::make_unique<BucketGameCore>(), false);
    AddBucket(std::make_unique<BucketCore>(), false);
    AddBucket(std::make_unique<BucketGDPR>(), false);
    AddBucket(std::make_unique<BucketAudio>(), false);
    AddBucket(std::make_unique<BucketRating>(), false);
    AddBucket(std::make_unique<BucketHaptic>(), false);
    AddBucket(std::make_unique<BucketClientAB>(), false);
    AddBucket(std::make_unique<BucketAnalyticsProviderLocalStorage>(), false);
    AddBucket(std::make_unique<BucketAnalytics>(), false);
    if (!m_delegate) return;
    std::vector<std::unique_ptr<BucketBase>> bucketsToAdd;
    m_delegate->CreateProjectBuckets(bucketsToAdd);
    for (std::unique_ptr<BucketBase>& bucket : bucketsToAdd) {
        // The delegate may leave null entries, which AddBucket does not accept.
        if (bucket) AddBucket(std::move(bucket), false);
    }
}

void SaveDataManager::TransferAnyDataBetweenBuckets() {
    for (const auto& bucket : m_buckets) bucket->TransferAnyKeysToAnotherBucket();
}

bool SaveDataManager::Initialise(IDelegate* del) {
    assert(!m_initialised && m_buckets.empty() && "SaveDataManager::Initialise runs once");
    m_delegate = del;
    CreateBuckets();
    // Checked before loading, so a key conflict stops the start while the stored data is still
    // untouched.
    if (!BuildKeyMap()) {
        // The dictionaries point into m_buckets and must be emptied with it. Afterwards no key
        // finds a bucket: getters answer their defaults and setters do nothing.
        m_keyBucketDict.clear();
        m_storageKeyBucketDict.clear();
        m_buckets.clear();
        return false;
    }
    LoadFromDisk();
    m_initialised = true;
    return true;
}

void SaveDataManager::AddBucket(std::unique_ptr<BucketBase> bucket, bool allowReplaceBucket) {
    assert(bucket && "AddBucket needs a bucket");
    // Copied out first, because the bucket is moved away below.
    const std::string storageKey(bucket->GetBucketKey());
    const auto existing = m_storageKeyBucketDict.find(storageKey);
    if (existing == m_storageKeyBucketDict.end()) {
        m_storageKeyBucketDict.emplace(storageKey, bucket.get());
        m_buckets.push_back(std::move(bucket));
        return;
    }
    if (!allowReplaceBucket) {
        // The first bucket stays; the second is destroyed when this function returns.
        Engine::Log::Warning(kTag, "A second save bucket is stored under " + Quoted(storageKey) + "; it is ignored");
        return;
    }
    const BucketBase* old = existing->second;
    // This destroys the old bucket, so its dictionary entry is redirected right after.
    // m_keyBucketDict is not updated here, which means a replacement has to happen before
    // BuildKeyMap. The new bucket goes to the end of the order.
    std::erase_if(m_buckets, [old](const std::unique_ptr<BucketBase>& b) { return b.get() == old; });
    existing->second = bucket.get();
    m_buckets.push_back(std::move(bucket));
}

bool SaveDataManager::BuildKeyMap() {
    bool ok = true;
    for (const auto& bucket : m_buckets) {
        // Each bucket fills its own map, so a key it shares with an earlier bucket
        // cannot silently take that key over.
        KeyBucketDict declared;
        bucket->AddKeys(declared);
        for (const auto& [key, owner] : declared) {
            // emplace keeps the first owner of a key. The loop carries on after a conflict, so one
            // run logs each of them before answering false.
            const auto [entry, inserted] = m_keyBucketDict.emplace(key, owner);
            if (inserted || entry->second == owner) continue;
            Engine::Log::Error(kTag, "Save key " + Quoted(key) + " is declared by bucket " +
                                         Quoted(entry->second->GetBucketKey()) + " and by bucket " +
                                         Quoted(owner->GetBucketKey()) + "; every key needs exactly one bucket");
            ok = false;
        }
    }
    return ok;
}

void SaveDataManager::LoadFromDisk() {
    // Every table is loaded before any transfer, because a bucket's load clears its table and
    // would wipe values moved into it earlier. Old keys are removed last, while transfers can
    // still read them.
    for (const auto& bucket : m_buckets) bucket->LoadFromDisk(m_prefs);
    TransferAnyDataBetweenBuckets();
    RemoveAnyOldKeys();
}

void SaveDataManager::RemoveAnyOldKeys() {
    for (const auto& bucket : m_buckets) bucket->RemoveAnyOldKeys();
}

// Takes the declared key without its subKey; the full key of an entry is not in this map unless it
// was declared as such.
BucketBase* SaveDataManager::GetBucketForKey(std::string_view key) const {
    const auto found = m_keyBucketDict.find(key);
    return found == m_keyBucketDict.end() ? nullptr : found->second;
}

BucketBase* SaveDataManager::GetBucketForStorageKey(std::string_view storageKey) const {
    const auto found = m_storageKeyBucketDict.find(storageKey);
    return found == m_storageKeyBucketDict.end() ? nullptr : found->second;
}

void SaveDataManager::ReportMismatch(std::string_view getter, std::string_view key, std::string_view subKey,
                                     const Engine::Json::Value& value) const {
    Engine::Log::Error(kTag, std::string(getter) + " of save key " + Quoted(FullKey(key, subKey)) + " found " +
                                 std::string(KindName(value)) + "; answering the default");
}

// ---- getters ---------------------------------------------------------------

int SaveDataManager::GetInt(std::string_view key, std::string_view subKey, int defaultValue) const {
    const BucketBase* bucket = GetBucketForKey(key);
    // A key that no bucket declares answers the default without a log entry.
    if (!bucket) return defaultValue;
    const Engine::Json::Value* value = bucket->GetValue(FullKey(key, subKey));
    // With no entry in the bucket, the plain preference under the key alone, without subKey, is
    // tried before the default. GetFloat and GetString do the same.
    if (!value) return m_prefs.FindInt(key).value_or(defaultValue);
    if (std::optional<int> number = SaveJson<int>::From(*value)) return *number;
    ReportMismatch("GetInt", key, subKey, *value);
    return defaultValue;
}

bool SaveDataManager::GetBool(std::string_view key, std::string_view subKey, bool defaultValue) const {
    // Only 1 counts as true, so a stored 2 reads as false. The default goes through the same 1 or
    // 0 form, which lets a missing entry answer it unchanged.
    return GetInt(key, subKey, defaultValue ? 1 : 0) == 1;
}

float SaveDataManager::GetFloat(std::string_view key, std::string_view subKey, float defaultValue) const {
    const BucketBase* bucket = GetBucketForKey(key);
    if (!bucket) return defaultValue;
    const Engine::Json::Value* value = bucket->GetValue(FullKey(key, subKey));
    if (!value) return m_prefs.FindFloat(key).value_or(defaultValue);
    if (std::optional<float> number = SaveJson<float>::From(*value)) return *number;
    ReportMismatch("GetFloat", key, subKey, *value);
    return defaultValue;
}

std::int64_t SaveDataManager::GetLong(std::string_view key, std::string_view subKey, std::int64_t defaultValue) const {
    const BucketBase* bucket = GetBucketForKey(key);
    // Unlike the other getters, this one does not look in the plain preferences when the bucket
    // has no entry.
    const Engine::Json::Value* value = bucket ? bucket->GetValue(FullKey(key, subKey)) : nullptr;
    if (!value) return defaultValue;
    const std::string* text = value->AsString();
    if (!text) {
        ReportMismatch("GetLong", key, subKey, *value);
        return defaultValue;
    }
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
    // The whole text must be a number that fits in 64 bits. "12x" parses as 12 but stops before
    // the end, so it is rejected just like an overflow or an empty text, and the answer is 0
    // rather than defaultValue.
    if (error != std::errc() || end != text->data() + text->size()) {
        Engine::Log::Error(kTag, "GetLong of save key " + Quoted(FullKey(key, subKey)) + " found the text " +
                                     Quoted(*text) + ", not a number; answering 0");
        return 0;
    }
    return number;
}

std::string SaveDataManager::GetString(std::string_view key, std::string_view subKey,
                                       std::string_view defaultValue) const {
    const BucketBase* bucket = GetBucketForKey(key);
    if (!bucket) return std::string(defaultValue);
    const Engine::Json::Value* value = bucket->GetValue(FullKey(key, subKey));
    if (!value) return m_prefs.FindString(key).value_or(std::string(defaultValue));
    if (const std::string* text = value->AsString()) return *text;
    // A stored null answers the default without a report; other kinds are logged.
    if (!value->IsNull()) ReportMismatch("GetString", key, subKey, *value);
    return std::string(defaultValue);
}

std::optional<Engine::Json::Object> SaveDataManager::ReadHolder(std::string_view key, std::string_view subKey) const {
    const std::string text = GetString(key, subKey, "");
    // An empty text means no holder and is not reported; only text that is not a JSON object is.
    if (text.empty()) return std::nullopt;
    std::optional<Engine::Json::Value> holder = ReadSaveJson(text);
    if (!holder || !holder->AsObject()) {
        ReportBadHolder(key, subKey, "a JSON object");
        return std::nullopt;
    }
    return std::move(*holder->AsObject());
}

void SaveDataManager::ReportBadHolder(std::string_view key, std::string_view subKey, std::string_view what) const {
    Engine::Log::Error(kTag, "Save key " + Quoted(FullKey(key, subKey)) + " does not hold " + std::string(what) +
                                 "; answering an empty one");
}

// ---- setters ---------------------------------------------------------------

void SaveDataManager::SetValue(std::string_view key, std::string_view subKey, Engine::Json::Value value) {
    BucketBase* bucket = GetBucketForKey(key);
    // Writing a key that no bucket declares is dropped silently.
    if (!bucket) return;
    if (HoldsNonFiniteNumber(value)) {
        ReportNonFinite(key, subKey);
        return;
    }
    bucket->SetValue(FullKey(key, subKey), std::move(value));
}

// JSON has no form for NaN or infinity: stored, such a value would come back as null
// (and a list holding one as no list at all), so the key keeps what it held.
void SaveDataManager::ReportNonFinite(std::string_view key, std::string_view subKey) const {
    Engine::Log::Error(kTag,
                       "Save key " + Quoted(FullKey(key, subKey)) +
                           " was given a number that is not finite (NaN or infinity); it keeps its previous value");
}

void SaveDataManager::SetInt(std::string_view key, std::string_view subKey, int value) {
    SetValue(key, subKey, Engine::Json::Value(std::int32_t{value}));
}

void SaveDataManager::SetBool(std::string_view key, std::string_view subKey, bool value) {
    SetInt(key, subKey, value ? 1 : 0);
}

void SaveDataManager::SetFloat(std::string_view key, std::string_view subKey, float value) {
    SetValue(key, subKey, Engine::Json::Value(value));
}

void SaveDataManager::SetLong(std::string_view key, std::string_view subKey, std::int64_t value) {
    // Stored as decimal text, since the tables hold integers of 32 bits only: 5000000000 becomes
    // "5000000000", which GetLong parses back.
    SetValue(key, subKey, Engine::Json::Value(std::to_string(value)));
}

void SaveDataManager::SetString(std::string_view key, std::string_view subKey, std::string_view value) {
    SetValue(key, subKey, Engine::Json::Value(value));
}

void SaveDataManager::SetHolder(std::string_view key, std::string_view subKey, Engine::Json::Object holder) {
    // Checked early so that an undeclared key does not cost the scan and the writing of the whole
    // holder.
    if (!GetBucketForKey(key)) return;
    Engine::Json::Value holderValue(std::move(holder));
    // This has to look at the object itself: SetValue below receives finished text and can no
    // longer find a NaN or infinity inside it.
    if (HoldsNonFiniteNumber(holderValue)) {
        ReportNonFinite(key, subKey);
        return;
    }
    SetValue(key, subKey, Engine::Json::Value(WriteSaveJson(holderValue)));
}

// ---- deletion and saving ---------------------------------------------------

void SaveDataManager::DeleteKey(std::string_view key, std::string_view subKey) {
    // A later GetInt, GetFloat or GetString of this key can still answer from a plain preference
    // before it reaches the default.
    if (BucketBase* bucket = GetBucketForKey(key)) bucket->DeleteKey(FullKey(key, subKey));
}

void SaveDataManager::DeleteAll() {
    for (const auto& bucket : m_buckets) bucket->DeleteAll(m_prefs);
}

void SaveDataManager::SaveToDisk() {
    // Only the tables' texts are written here; compressing them is the store's writer
    // thread's work, done just before it writes them.
    std::vector<std::string> keys;
    // Runs parallel to `keys`: texts[i] is the table of the bucket stored under keys[i].
    std::vector<std::string> texts;
    for (const auto& bucket : m_buckets) {
        if (!bucket->NeedsSaveToDisk()) continue;
        keys.emplace_back(bucket->GetBucketKey());
        // Taking the text marks the bucket as saved, so a change made while the job is waiting is
        // written by the next save.
        texts.push_back(bucket->TakeTableText());
    }
    if (keys.empty()) return;
    // The job owns all it uses and touches neither the buckets nor the manager, which may change
    // or go away before it runs. `keys` is copied rather than moved because the same call also
    // passes it as an argument.
    m_prefs.SetStringsMadeLater(keys, [keys, texts = std::move(texts), shared = m_compressor] {
        // Held for the whole batch, so two jobs cannot use the one compressor at the same time.
        const std::lock_guard lock(shared->mutex);
        std::vector<std::string> stored;
        stored.reserve(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            bool compressed = true;
            // Results are added in the order of `keys`. Each is a string of its own, so the next
            // round may reuse the compressor's buffer.
            stored.push_back(BucketBase::StoredTextOfTable(texts[i], shared->compressor, &compressed));
            if (!compressed) {
                Engine::Log::Warning(
                    kTag, "Could not compress save bucket " + Quoted(keys[i]) + "; storing it as plain JSON");
            }
        }
        return stored;
    });
}

bool SaveDataManager::Save() {
    // Must come before the flush, or the latest changes would not be among the data flushed.
    SaveToDisk();
    return m_prefs.Flush();
}

void SaveDataManager::SaveInBackground() {
    SaveToDisk();
    m_prefs.FlushInBackground();
}

void SaveDataManager::DoOnApplicationPause(bool pause) {
    // Only entering the pause saves; resuming does nothing. On mobile systems a paused app can be
    // ended without a quit call, so this may be the last chance to write.
    if (pause) Save();
}

void SaveDataManager::DoOnApplicationQuit() {
    Save();
}

std::string SaveDataManager::CutLegacyKey(std::string_view fullKey) const {
    for (const auto& bucket : m_buckets) {
        std::optional<std::string> cut = bucket->CutLegacyKey(fullKey);
        // The first bucket, in creation order, that gives a non-empty key wins; a key that no
        // bucket knows comes back unchanged.
        if (cut && !cut->empty()) return std::move(*cut);
    }
    return std::string(fullKey);
}

bool SaveDataManager::HandleServerData(std::string_view storageKey, const Engine::Json::Object& data) {
    BucketBase* bucket = GetBucketForStorageKey(storageKey);
    // False means either that no bucket is stored under this key or that the data could not be
    // unpacked; only the second case is logged.
    return bucket && bucket->HandleServerData(data);
}

}  // namespace ZBCore
