#pragma once
// A save bucket: a named table of values (full key -> 32-bit integer, float or text)
// stored as one preference entry, a JSON envelope {"version", "compressed", "data"}
// whose "data" is the table's JSON text gzipped and Base64-encoded.
//
// A stored text that cannot be read (not JSON, broken Base64 or gzip, not an
// object inside) is logged, copied to the plain preference "<storage key>_DAMAGED"
// and the bucket starts empty.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/json/JsonValue.h"

namespace Engine {
class PreferenceStore;
}

namespace ZBCore {

class BucketBase;
class SaveCompressor;

struct SaveKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
// Value key -> the bucket that declares it.
using KeyBucketDict = std::unordered_map<std::string, BucketBase*, SaveKeyHash, std::equal_to<>>;

class BucketBase {
public:
    static constexpr std::string_view KEY_VERSION = "version";
    static constexpr std::string_view KEY_DATA = "data";
    static constexpr std::string_view KEY_COMPRESSED = "compressed";
    // Suffix of the plain preference that keeps a damaged stored text.
    static constexpr std::string_view DAMAGED_SUFFIX = "_DAMAGED";

    BucketBase() = default;
    virtual ~BucketBase() = default;
    BucketBase(const BucketBase&) = delete;
    BucketBase& operator=(const BucketBase&) = delete;

    // Enters each of the bucket's keys, mapped to this bucket.
    virtual void AddKeys(KeyBucketDict& keyBucketDict);
    virtual void RemoveAnyOldKeys();
    virtual void TransferAnyKeysToAnotherBucket();
    // The preference key the bucket is stored under.
    virtual std::string_view GetBucketKey() const = 0;
    // Called after a stored table was loaded.
    virtual void ProcessDataFromDisk();
    virtual void HandleLegacyServerData(const Engine::Json::Object& data);
    virtual void HandleBucketServerData(const Engine::Json::Object& data);
    // The key a legacy full key maps to, if this bucket knows it.
    virtual std::optional<std::string> CutLegacyKey(std::string_view fullKey) const;
    // Takes the server's number under `param` + `append` when it is greater than the
    // local one (or there is no local one). True when the local value changed.
    virtual bool CompareKeysGreater(const Engine::Json::Object& serverData, std::string_view param,
                                    std::string_view append);

    void LoadFromDisk(Engine::PreferenceStore& prefs);
    // Writes the bucket when it changed since the last load or save.
    void SaveToDisk(Engine::PreferenceStore& prefs);
    void SaveToDisk(Engine::PreferenceStore& prefs, SaveCompressor& compressor);

    // The stored value, or null when the table has none.
    const Engine::Json::Value* GetValue(std::string_view fullKey) const;
    void SetValue(std::string_view fullKey, Engine::Json::Value value);
    // True (and the bucket dirty) when an entry was removed.
    bool DeleteKey(std::string_view fullKey);
    // Empties the table and removes the stored entry; the next save writes the empty table.
    void DeleteAll(Engine::PreferenceStore& prefs);

    // Merges a server copy (an envelope or a plain table) without overwriting local
    // values. False (and logged) when it cannot be unpacked.
    bool HandleServerData(const Engine::Json::Object& data);

    // The envelope of the current table; empty when compressing failed.
    std::optional<Engine::Json::Object> BuildCompressedData() const;
    std::optional<Engine::Json::Object> BuildCompressedData(SaveCompressor& compressor) const;
    static std::optional<Engine::Json::Object> BuildCompressedData(const Engine::Json::Object& table,
                                                                   SaveCompressor& compressor);
    // The table inside a stored object: the unpacked "data" of an envelope, else the
    // object itself. Empty, with the reason in `error`, when it is damaged.
    static std::optional<Engine::Json::Object> BuildDecompressedData(const Engine::Json::Object& stored,
                                                                     std::string& error);
    // The stored text of a table (its envelope, or the plain table when compressing
    // failed, with `compressed` false), and back: what one writes the other reads.
    static std::string WriteStoredText(const Engine::Json::Object& table, SaveCompressor& compressor,
                                       bool* compressed = nullptr);
    // The same from the table's JSON text (what TakeTableText answers).
    static std::string StoredTextOfTable(std::string_view tableText, SaveCompressor& compressor,
                                         bool* compressed = nullptr);
    // Empty, with the reason in `error`, when the text is damaged.
    static std::optional<Engine::Json::Object> ReadStoredText(std::string_view text, std::string& error);

    // The table's JSON text for a save made elsewhere (compressed off the frame thread);
    // the bucket counts as saved from then on.
    std::string TakeTableText();

    bool NeedsSaveToDisk() const { return m_needsSaveToDisk; }
    void SetRecievedServerDataFlag(bool received) { m_recievedRecentServerData = received; }
    bool GetRecievedServerDataFlag() const { return m_recievedRecentServerData; }
    const Engine::Json::Object& Data() const { return m_data; }

protected:
    static std::optional<Engine::Json::Object> EnvelopeOf(std::string_view tableText, SaveCompressor& compressor);

    // For AddKeys: enters one key, mapped to this bucket.
    void AddKey(KeyBucketDict& keyBucketDict, std::string_view key);

    Engine::Json::Object m_data;
    std::set<std::string, std::less<>> m_keysToRemove;
    std::set<std::string, std::less<>> m_keysToIgnoreOnServerLoad;
    bool m_needsSaveToDisk = false;
    bool m_recievedRecentServerData = false;
};

}  // namespace ZBCore
