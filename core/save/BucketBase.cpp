/*
 * Holds one bucket's table in memory and converts it to stored text and back. Loading parses the
 * text, unpacks the envelope if there is one, and then lets ProcessDataFromDisk adjust the table.
 * Changes touch memory only and set m_needsSaveToDisk, which decides whether a later save writes
 * anything. A save either runs here through SaveToDisk or is split in two, with TakeTableText
 * producing the JSON and StoredTextOfTable compressing it later. Server copies are unpacked by the
 * same code as stored text, then merged.
 */
#include "core/save/BucketBase.h"

#include "core/CoreVersion.h"
#include "core/save/SaveCompressor.h"
#include "core/save/SaveJsonReader.h"
#include "core/save/SaveJsonWriter.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Gzip.h"
#include "engine/json/JsonText.h"
#include "engine/log/Log.h"
#include "engine/log/Quoted.h"
#include "engine/prefs/PreferenceStore.h"

namespace ZBCore {
namespace {

using Engine::Quoted;

constexpr std::string_view kTag = "SaveData";

std::string WriteTable(const Engine::Json::Object& table) {
    std::string out;
    WriteSaveJsonTo(out, table);
    return out;
}

// Parses text that must be a JSON object; valid JSON of another kind, such as [1,2], fails as
// well. `what` only names the source in the error, which lets the outer text and the unpacked data
// share this function.
std::optional<Engine::Json::Object> ReadObject(std::string_view text, std::string_view what, std::string& error) {
    Engine::Json::ReadError readError;
    std::optional<Engine::Json::Value> value = ReadSaveJson(text, &readError);
    if (!value) {
        error = std::string(what) + " is not JSON (line " + std::to_string(readError.line) + ", column " +
                std::to_string(readError.column) + ": " + readError.message + ")";
        return std::nullopt;
    }
    Engine::Json::Object* object = value->AsObject();
    if (!object) {
        error = std::string(what) + " is not a JSON object";
        return std::nullopt;
    }
    // The parsed value is local, so its object can be moved out instead of copied.
    return std::move(*object);
}

}  // namespace

std::optional<Engine::Json::Object> BucketBase::EnvelopeOf(std::string_view tableText, SaveCompressor& compressor) {
    const std::span<const std::uint8_t> packed = compressor.Compress(tableText);
    // Even an empty table gives a non-empty gzip stream, because of its header and trailer, so an
    // empty result can only mean failure.
    if (packed.empty()) return std::nullopt;
    Engine::Json::Object envelope;
    envelope.Set(std::string(KEY_VERSION), Engine::Json::Value(APPLICATION_VERSION));
    envelope.Set(std::string(KEY_COMPRESSED), Engine::Json::Value(true));
    envelope.Set(std::string(KEY_DATA), Engine::Json::Value(Engine::Base64::Encode(packed)));
    return envelope;
}

// The hooks from here to CutLegacyKey do nothing by default, so a bucket overrides just the ones
// it needs.
void BucketBase::AddKeys(KeyBucketDict&) {}
void BucketBase::RemoveAnyOldKeys() {}
void BucketBase::TransferAnyKeysToAnotherBucket() {}
void BucketBase::ProcessDataFromDisk() {}
void BucketBase::HandleLegacyServerData(const Engine::Json::Object&) {}
void BucketBase::HandleBucketServerData(const Engine::Json::Object&) {}
std::optional<std::string> BucketBase::CutLegacyKey(std::string_view) const {
    return std::nullopt;
}

bool BucketBase::CompareKeysGreater(const Engine::Json::Object& serverData, std::string_view param,
                                    std::string_view append) {
    const std::string fullKey = std::string(param) + std::string(append);
    const Engine::Json::Value* server = serverData.Find(fullKey);
    if (!server || !server->IsNumber()) return false;
    const Engine::Json::Value* local = m_data.Find(fullKey);
    // A local entry that is not a number counts as missing and is replaced. With 5 stored locally,
    // a server 7 is taken and returns true, while a server 5 or 3 changes nothing and leaves the
    // bucket's save flag alone.
    if (local && local->IsNumber() && local->NumberAsDouble() >= server->NumberAsDouble()) return false;
    SetValue(fullKey, *server);
    return true;
}

void BucketBase::AddKey(KeyBucketDict& keyBucketDict, std::string_view key) {
    keyBucketDict.insert_or_assign(std::string(key), this);
}

void BucketBase::LoadFromDisk(Engine::PreferenceStore& prefs) {
    // Loading replaces the whole table, so changes not yet saved are lost.
    m_data.Clear();
    // Cleared before ProcessDataFromDisk runs, so that edits made by that hook mark the bucket for
    // the next save.
    m_needsSaveToDisk = false;
    const std::string storageKey(GetBucketKey());
    const std::optional<std::string> text = prefs.FindString(storageKey);
    // With nothing stored, the bucket starts empty and ProcessDataFromDisk is not called.
    if (!text || text->empty()) return;

    std::string error;
    std::optional<Engine::Json::Object> table = ReadStoredText(*text, error);
    if (!table) {
        const std::string backupKey = storageKey + std::string(DAMAGED_SUFFIX);
        Engine::Log::Error(kTag, "Save bucket " + Quoted(storageKey) + " is damaged: " + error +
                                     "; its text is kept in " + Quoted(backupKey) + " and the bucket starts empty");
        // The copy has to be made now, because the next save of this bucket overwrites the damaged
        // entry. A later damaged load replaces an earlier copy.
        prefs.SetString(backupKey, *text);
        return;
    }
    m_data = std::move(*table);
    ProcessDataFromDisk();
}

void BucketBase::SaveToDisk(Engine::PreferenceStore& prefs) {
    if (!m_needsSaveToDisk) return;
    // This compressor serves a single bucket; a pass over several should share one through the
    // other overload.
    SaveCompressor compressor;
    SaveToDisk(prefs, compressor);
}

void BucketBase::SaveToDisk(Engine::PreferenceStore& prefs, SaveCompressor& compressor) {
    if (!m_needsSaveToDisk) return;
    bool compressed = true;
    prefs.SetString(GetBucketKey(), WriteStoredText(m_data, compressor, &compressed));
    // The plain text was still stored and loads normally, since an object without a true
    // "compressed" is read as the table itself.
    if (!compressed) {
        Engine::Log::Warning(kTag,
                             "Could not compress save bucket " + Quoted(GetBucketKey()) + "; storing it as plain JSON");
    }
    m_needsSaveToDisk = false;
}

std::optional<Engine::Json::Object> BucketBase::ReadStoredText(std::string_view text, std::string& error) {
    std::optional<Engine::Json::Object> stored = ReadObject(text, "the stored text", error);
    if (!stored) return std::nullopt;
    return BuildDecompressedData(*stored, error);
}

std::string BucketBase::WriteStoredText(const Engine::Json::Object& table, SaveCompressor& compressor,
                                        bool* compressed) {
    return StoredTextOfTable(WriteTable(table), compressor, compressed);
}

// The envelope's text written straight out, as WriteTable writes BuildCompressedData's
// object: the Base64 text is made once, in place, instead of in a value and copied.
std::string BucketBase::StoredTextOfTable(std::string_view tableText, SaveCompressor& compressor, bool* compressed) {
    const std::span<const std::uint8_t> packed = compressor.Compress(tableText);
    if (compressed) *compressed = !packed.empty();
    // Falls back to the table's own text, which BuildDecompressedData accepts without an envelope.
    if (packed.empty()) return std::string(tableText);
    std::string stored;
    // Base64 needs 4 characters for each started group of 3 bytes; the 80 covers the last partial
    // group, the keys and the version. For 100 packed bytes this reserves 33 * 4 + 80 = 212, of
    // which Base64 uses 136.
    stored.reserve(packed.size() / 3 * 4 + 80);
    stored += "{\"";
    stored += KEY_VERSION;
    stored += "\":";
    WriteSaveJsonTo(stored, Engine::Json::Value(APPLICATION_VERSION));
    stored += ", \"";
    stored += KEY_COMPRESSED;
    stored += "\":true, \"";
    stored += KEY_DATA;
    stored += "\":\"";
    Engine::Base64::EncodeTo(stored, packed);
    stored += "\"}";
    return stored;
}

std::string BucketBase::TakeTableText() {
    // The flag drops before the text has reached the store; a change made after this call sets it
    // again and goes into the next save.
    m_needsSaveToDisk = false;
    return WriteTable(m_data);
}

const Engine::Json::Value* BucketBase::GetValue(std::string_view fullKey) const {
    return m_data.Find(fullKey);
}

void BucketBase::SetValue(std::string_view fullKey, Engine::Json::Value value) {
    // Pointers obtained from GetValue should not be kept across this call, since the table may
    // change under them.
    m_data.Set(std::string(fullKey), std::move(value));
    m_needsSaveToDisk = true;
}

bool BucketBase::DeleteKey(std::string_view fullKey) {
    // Removing a key that is not there leaves the flag alone, so it causes no needless write.
    if (!m_data.Erase(fullKey)) return false;
    m_needsSaveToDisk = true;
    return true;
}

void BucketBase::DeleteAll(Engine::PreferenceStore& prefs) {
    m_data.Clear();
    prefs.DeleteKey(GetBucketKey());
    m_needsSaveToDisk = true;
}

bool BucketBase::HandleServerData(const Engine::Json::Object& data) {
    std::string error;
    std::optional<Engine::Json::Object> table = BuildDecompressedData(data, error);
    if (!table) {
        Engine::Log::Error(kTag, "Server data for save bucket " + Quoted(GetBucketKey()) + " is damaged: " + error);
        // The local table has not been touched yet, so a damaged server copy changes nothing.
        return false;
    }
    for (auto& [key, value] : *table) {
        // Local values win, and keys the bucket lists as ignored are skipped. Local {a:1} merged
        // with server {a:5, b:2} becomes {a:1, b:2}, and only b sets the save flag.
        if (m_data.Contains(key) || m_keysToIgnoreOnServerLoad.contains(key)) continue;
        SetValue(key, std::move(value));
    }
    return true;
}

std::optional<Engine::Json::Object> BucketBase::BuildCompressedData() const {
    SaveCompressor compressor;
    return BuildCompressedData(compressor);
}

std::optional<Engine::Json::Object> BucketBase::BuildCompressedData(SaveCompressor& compressor) const {
    return BuildCompressedData(m_data, compressor);
}

std::optional<Engine::Json::Object> BucketBase::BuildCompressedData(const Engine::Json::Object& table,
                                                                    SaveCompressor& compressor) {
    return EnvelopeOf(WriteTable(table), compressor);
}

std::optional<Engine::Json::Object> BucketBase::BuildDecompressedData(const Engine::Json::Object& stored,
                                                                      std::string& error) {
    const Engine::Json::Value* compressed = stored.Find(KEY_COMPRESSED);
    // A missing, false or non-boolean "compressed" makes the object count as a plain table, so an
    // uncompressed table must not hold true under that key. The version is not looked at.
    const bool isEnvelope = compressed && compressed->Get<bool>() && *compressed->Get<bool>();
    if (!isEnvelope) return stored;

    const Engine::Json::Value* data = stored.Find(KEY_DATA);
    const std::string* text = data ? data->AsString() : nullptr;
    if (!text) {
        error = "the envelope has no \"data\" text";
        return std::nullopt;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = Engine::Base64::Decode(*text);
    if (!bytes) {
        error = "\"data\" is not Base64";
        return std::nullopt;
    }
    const std::optional<std::vector<std::uint8_t>> unpacked = Engine::Gzip::Decompress(*bytes);
    if (!unpacked) {
        error = "\"data\" is not a complete gzip stream";
        return std::nullopt;
    }
    // This view points into `unpacked`, which must stay alive until ReadObject has parsed it.
    const std::string_view inner(reinterpret_cast<const char*>(unpacked->data()), unpacked->size());
    return ReadObject(inner, "the unpacked data", error);
}

}  // namespace ZBCore
