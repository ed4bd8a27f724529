// A stored save bucket (the preference text: the JSON envelope, its Base64 and gzip
// "data" and the table inside, or a plain table) -> the bucket as a boot loads it ->
// every value through each typed reader the game has (numbers, texts, and the list
// and dictionary holders kept as texts) -> saved and loaded again, which must give the
// same table back.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/save/BucketBase.h"
#include "core/save/SaveDataManager.h"
#include "core/save/SaveJson.h"
#include "core/save/SaveJsonReader.h"
#include "engine/prefs/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SavedValueEquality.h"

namespace {

constexpr std::string_view kKey = "BUCKET_FUZZ";

class FuzzBucket final : public ZBCore::BucketBase {
public:
    std::string_view GetBucketKey() const override { return kKey; }
    void MarkChanged() { m_needsSaveToDisk = true; }
};

template <typename T>
void ReadAs(const Engine::Json::Value& value) {
    (void)ZBCore::SaveJson<T>::From(value);
    (void)ZBCore::SaveJson<std::vector<T>>::From(value);
}

// A list or dictionary is kept as the text of a holder object.
void ReadHolder(const std::string& text) {
    const std::optional<Engine::Json::Value> holder = ZBCore::ReadSaveJson(text);
    const Engine::Json::Object* object = holder ? holder->AsObject() : nullptr;
    if (!object) return;
    for (const std::string_view member :
         {ZBCore::SaveDataManager::LIST_MEMBER, ZBCore::SaveDataManager::DICTIONARY_KEYS,
          ZBCore::SaveDataManager::DICTIONARY_VALUES}) {
        if (const Engine::Json::Value* list = object->Find(member)) {
            ReadAs<int>(*list);
            ReadAs<float>(*list);
            ReadAs<bool>(*list);
            ReadAs<std::int64_t>(*list);
            ReadAs<std::string>(*list);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::SilenceLog();
    const std::unique_ptr<Engine::PreferenceStore> prefs = Engine::PreferenceStore::InMemory();
    prefs->SetString(kKey, FuzzSupport::AsText(data, size));

    FuzzBucket bucket;
    bucket.LoadFromDisk(*prefs);
    for (const auto& [key, value] : bucket.Data()) {
        ReadAs<int>(value);
        ReadAs<float>(value);
        ReadAs<bool>(value);
        ReadAs<std::int64_t>(value);
        ReadAs<std::string>(value);
        if (const std::string* text = value.AsString()) ReadHolder(*text);
    }

    const std::string damagedKey = std::string(kKey) + std::string(ZBCore::BucketBase::DAMAGED_SUFFIX);
    prefs->DeleteKey(damagedKey);
    const Engine::Json::Value loaded(bucket.Data());
    bucket.MarkChanged();
    bucket.SaveToDisk(*prefs);
    FuzzBucket again;
    again.LoadFromDisk(*prefs);
    FuzzSupport::Expect(!prefs->HasKey(damagedKey), "what the game saved was set aside as damaged on the next load",
                        prefs->GetString(damagedKey).substr(0, 200));
    std::string why;
    if (!FuzzSupport::SameSavedValue(loaded, Engine::Json::Value(again.Data()), why)) {
        FuzzSupport::Broken("a loaded bucket, saved and loaded again, changed", why);
    }
    return 0;
}
