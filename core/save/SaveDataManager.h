#pragma once
// Owns the save buckets, maps every value key to the bucket that declares it and
// offers typed access by key and optional sub-key (the full key is key + subKey;
// the bucket is found by key alone). Values live in memory until SaveToDisk writes
// the changed buckets to the preference store; Save also flushes the store.
//
// Unknown keys are quiet: getters answer the default, setters and deletes do
// nothing. Reading a value with a getter of another type is a programming error:
// it is logged with the key and the default is answered.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/save/BucketBase.h"
#include "core/save/SaveJson.h"

namespace Engine {
class PreferenceStore;
}

namespace ZBCore {

struct SharedCompressor;

class SaveDataManager {
public:
    // The project's hook for adding its own buckets.
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        // Appends the project's buckets; they are registered in list order.
        virtual void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& bucketsToAdd) = 0;
    };

    static constexpr std::string_view LIST_MEMBER = "savedList";
    static constexpr std::string_view DICTIONARY_KEYS = "key";
    static constexpr std::string_view DICTIONARY_VALUES = "value";

    explicit SaveDataManager(Engine::PreferenceStore& prefs);
    virtual ~SaveDataManager();
    SaveDataManager(const SaveDataManager&) = delete;
    SaveDataManager& operator=(const SaveDataManager&) = delete;

    virtual bool WantsServerTransfer() const;

protected:
    // Registers the core buckets, then the delegate's.
    virtual void CreateBuckets();
    virtual void TransferAnyDataBetweenBuckets();

public:
    // Creates the buckets, maps their keys and loads them. Answers false (and logs
    // the key and both buckets' storage keys) when two buckets declare the same
    // key: start-up must stop, and the manager stays empty. Runs once.
    bool Initialise(IDelegate* del);
    bool IsInitialised() const { return m_initialised; }

    // Getters fall back to the plain preference under `key` (not the full key) when
    // the bucket has no value, for saves of older versions; GetLong does not.
    int GetInt(std::string_view key, std::string_view subKey, int defaultValue) const;
    bool GetBool(std::string_view key, std::string_view subKey, bool defaultValue) const;
    float GetFloat(std::string_view key, std::string_view subKey, float defaultValue) const;
    std::int64_t GetLong(std::string_view key, std::string_view subKey, std::int64_t defaultValue) const;
    std::string GetString(std::string_view key, std::string_view subKey, std::string_view defaultValue) const;
    // Empty when nothing is stored or the stored text is not a list of T.
    template <typename T>
    std::vector<T> GetList(std::string_view key, std::string_view subKey) const;
    // Pairs the holder's "key" and "value" arrays by position.
    template <typename K, typename V>
    std::map<K, V> GetDictionary(std::string_view key, std::string_view subKey) const;

    void SetInt(std::string_view key, std::string_view subKey, int value);
    // Stored as the integer 1 or 0.
    void SetBool(std::string_view key, std::string_view subKey, bool value);
    void SetFloat(std::string_view key, std::string_view subKey, float value);
    // Stored as decimal text, so every digit survives.
    void SetLong(std::string_view key, std::string_view subKey, std::int64_t value);
    void SetString(std::string_view key, std::string_view subKey, std::string_view value);
    // Stored as the text {"savedList": [...]}.
    template <typename T>
    void SetList(std::string_view key, std::string_view subKey, const std::vector<T>& list);
    // Stored as the text {"key": [...], "value": [...]} in the map's order.
    template <typename K, typename V>
    void SetDictionary(std::string_view key, std::string_view subKey, const std::map<K, V>& dictionary);
    // A value holding NaN or infinity (also inside a list or dictionary) is refused
    // with a logged error, and the key keeps what it held.
    void SetValue(std::string_view key, std::string_view subKey, Engine::Json::Value value);

    void DeleteKey(std::string_view key, std::string_view subKey);
    // Empties every bucket and removes their stored entries.
    void DeleteAll();

    // SaveToDisk, then a flush of the preference store that waits for the disk; false
    // when the flush failed.
    bool Save();
    // SaveToDisk, then a flush handed to the store's writer thread: the frame goes on
    // while the buckets are compressed and written, in one transaction as with Save.
    void SaveInBackground();
    // Writes every changed bucket to the preference store, in registration order (their
    // compressed texts are made when the store flushes).
    void SaveToDisk();
    // Saves and flushes when pausing (not on resume).
    void DoOnApplicationPause(bool pause);
    void DoOnApplicationQuit();

    BucketBase* GetBucketForKey(std::string_view key) const;
    BucketBase* GetBucketForStorageKey(std::string_view storageKey) const;
    // The first bucket's answer, in registration order, else `fullKey` unchanged.
    std::string CutLegacyKey(std::string_view fullKey) const;
    // Merges server data into the bucket stored under `storageKey`; false when there
    // is no such bucket or the data is damaged.
    bool HandleServerData(std::string_view storageKey, const Engine::Json::Object& data);

    const std::vector<std::unique_ptr<BucketBase>>& Buckets() const { return m_buckets; }

protected:
    // Registers a bucket; a second bucket with a registered storage key replaces
    // the first only when allowed, and is otherwise dropped.
    void AddBucket(std::unique_ptr<BucketBase> bucket, bool allowReplaceBucket);
    void LoadFromDisk();
    void RemoveAnyOldKeys();

private:
    bool BuildKeyMap();
    void ReportMismatch(std::string_view getter, std::string_view key, std::string_view subKey,
                        const Engine::Json::Value& value) const;
    // The holder object behind a list or dictionary; empty (and logged when damaged)
    // when there is none.
    std::optional<Engine::Json::Object> ReadHolder(std::string_view key, std::string_view subKey) const;
    void ReportBadHolder(std::string_view key, std::string_view subKey, std::string_view what) const;
    void ReportNonFinite(std::string_view key, std::string_view subKey) const;
    void SetHolder(std::string_view key, std::string_view subKey, Engine::Json::Object holder);

    Engine::PreferenceStore& m_prefs;
    IDelegate* m_delegate = nullptr;
    bool m_initialised = false;
    KeyBucketDict m_keyBucketDict;
    std::unordered_map<std::string, BucketBase*, SaveKeyHash, std::equal_to<>> m_storageKeyBucketDict;
    std::vector<std::unique_ptr<BucketBase>> m_buckets;
    // One zlib stream for every save: made once, used by whichever thread makes the
    // stored texts (the store's writer, or a read that needs them at once).
    std::shared_ptr<SharedCompressor> m_compressor;
};

template <typename T>
std::vector<T> SaveDataManager::GetList(std::string_view key, std::string_view subKey) const {
    const std::optional<Engine::Json::Object> holder = ReadHolder(key, subKey);
    if (!holder) return {};
    const Engine::Json::Value* list = holder->Find(LIST_MEMBER);
    std::optional<std::vector<T>> values = list ? SaveJson<std::vector<T>>::From(*list) : std::nullopt;
    if (!values) {
        ReportBadHolder(key, subKey, "a saved list of this type");
        return {};
    }
    return std::move(*values);
}

template <typename K, typename V>
std::map<K, V> SaveDataManager::GetDictionary(std::string_view key, std::string_view subKey) const {
    const std::optional<Engine::Json::Object> holder = ReadHolder(key, subKey);
    if (!holder) return {};
    const Engine::Json::Value* keysJson = holder->Find(DICTIONARY_KEYS);
    const Engine::Json::Value* valuesJson = holder->Find(DICTIONARY_VALUES);
    std::optional<std::vector<K>> keys = keysJson ? SaveJson<std::vector<K>>::From(*keysJson) : std::nullopt;
    std::optional<std::vector<V>> values = valuesJson ? SaveJson<std::vector<V>>::From(*valuesJson) : std::nullopt;
    if (!keys || !values || keys->size() != values->size()) {
        ReportBadHolder(key, subKey, "a saved dictionary of these types");
        return {};
    }
    std::map<K, V> dictionary;
    for (std::size_t i = 0; i < keys->size(); ++i)
        dictionary.insert_or_assign(std::move((*keys)[i]), std::move((*values)[i]));
    return dictionary;
}

template <typename T>
void SaveDataManager::SetList(std::string_view key, std::string_view subKey, const std::vector<T>& list) {
    Engine::Json::Object holder;
    holder.Set(std::string(LIST_MEMBER), SaveJson<std::vector<T>>::To(list));
    SetHolder(key, subKey, std::move(holder));
}

template <typename K, typename V>
void SaveDataManager::SetDictionary(std::string_view key, std::string_view subKey, const std::map<K, V>& dictionary) {
    Engine::Json::Array keys;
    Engine::Json::Array values;
    keys.reserve(dictionary.size());
    values.reserve(dictionary.size());
    for (const auto& [k, v] : dictionary) {
        keys.push_back(SaveJson<K>::To(k));
        values.push_back(SaveJson<V>::To(v));
    }
    Engine::Json::Object holder;
    holder.Set(std::string(DICTIONARY_KEYS), Engine::Json::Value(std::move(keys)));
    holder.Set(std::string(DICTIONARY_VALUES), Engine::Json::Value(std::move(values)));
    SetHolder(key, subKey, std::move(holder));
}

}  // namespace ZBCore
