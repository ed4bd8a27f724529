// Save data's write -> read round trip. The input is any JSON text the save reader
// takes; the value it holds is written the way save data writes it (as a bucket's
// table, and as a list or dictionary holder) and read back: the reader must take
// what the writer wrote, and give back the same value (SavedValueEquality.h).

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/save/SaveJsonWriter.h"
#include "engine/json/JsonText.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SavedValueEquality.h"

namespace {

void ExpectReadBack(const Engine::Json::Value& value, const std::string& written,
                    const Engine::Json::ReadOptions& options, const char* form) {
    Engine::Json::ReadError error;
    const std::optional<Engine::Json::Value> read = Engine::Json::Read(written, options, &error);
    if (!read) {
        FuzzSupport::Broken(std::string("the save reader refuses what the writer wrote as ") + form,
                            error.message + " in " + written.substr(0, 200));
    }
    std::string why;
    if (!FuzzSupport::SameSavedValue(value, *read, why)) {
        FuzzSupport::Broken(std::string("written as ") + form + ", a value did not come back", why);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::SilenceLog();
    const Engine::Json::ReadOptions stored{Engine::Json::FloatMarker::Dot};
    const std::optional<Engine::Json::Value> value = Engine::Json::Read(FuzzSupport::AsText(data, size), stored);
    if (!value) return 0;

    std::string table;
    ZBCore::WriteSaveJsonTo(table, *value, ZBCore::LongDigits::AsDouble);
    ExpectReadBack(*value, table, stored, "a bucket table");

    ExpectReadBack(*value, ZBCore::WriteSaveJson(*value), Engine::Json::ReadOptions{}, "a list or dictionary holder");
    return 0;
}
