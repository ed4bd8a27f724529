// Save data's write -> read round trip. The input is any JSON text the save reader
// takes; the value it holds is written as save data writes it and read back, and a
// table also goes through a bucket's stored form (JSON envelope, gzip, Base64) and
// back: the reader must take what the writer wrote, and give back the same value
// (SavedValueEquality.h).

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/save/BucketBase.h"
#include "core/save/SaveCompressor.h"
#include "core/save/SaveJsonReader.h"
#include "core/save/SaveJsonWriter.h"
#include "engine/json/JsonText.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SavedValueEquality.h"

namespace {

void ExpectSame(const Engine::Json::Value& written, const Engine::Json::Value& read, const char* form) {
    std::string why;
    if (!FuzzSupport::SameSavedValue(written, read, why)) {
        FuzzSupport::Broken(std::string("written as ") + form + ", a value did not come back", why);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::SilenceLog();
    const std::optional<Engine::Json::Value> value = ZBCore::ReadSaveJson(FuzzSupport::AsText(data, size));
    if (!value) return 0;

    const std::string text = ZBCore::WriteSaveJson(*value);
    Engine::Json::ReadError error;
    const std::optional<Engine::Json::Value> read = ZBCore::ReadSaveJson(text, &error);
    if (!read) {
        FuzzSupport::Broken("the save reader refuses what the writer wrote",
                            error.message + " in " + text.substr(0, 200));
    }
    ExpectSame(*value, *read, "save JSON");

    if (const Engine::Json::Object* table = value->AsObject()) {
        ZBCore::SaveCompressor compressor;
        const std::string stored = ZBCore::BucketBase::WriteStoredText(*table, compressor);
        std::string why;
        const std::optional<Engine::Json::Object> back = ZBCore::BucketBase::ReadStoredText(stored, why);
        if (!back) FuzzSupport::Broken("a bucket's stored text does not read back", why);
        ExpectSame(*value, Engine::Json::Value(*back), "a bucket's stored text");
    }
    return 0;
}
