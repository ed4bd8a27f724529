// Game settings bytes (an answer's "settings" object, the packaged asset, the backend's
// settings file) -> the strict check -> the document -> written back -> read again.
// A record the bytes leave out is null and is written as an empty object, which reads
// back as the record with its defaults (the documents' own rule): each write and read
// fills in one more level of such records, so the written form settles after as many
// rounds as records nest (three), and whatever was written passes the strict check. A
// refused document never crashes the lenient parse either.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/json/JsonText.h"
#include "fuzz/FuzzSupport.h"
#include "settings/SettingsRegistration.h"
#include "settings/document/GameSettings.h"

namespace {

using ZBGameSettings::GameSettings::GameSettings;

// The document read from `object`, written back.
Engine::Json::Object WriteRead(const Engine::Json::Object& object) {
    GameSettings settings;
    settings.ParseResponse(object, true);
    return settings.GenerateHashTable(false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::SilenceLog();
    static const bool registered = (ZBGameSettings::RegisterGameSettingsTypes(), true);
    (void)registered;
    const std::optional<Engine::Json::Value> value =
        Engine::Json::Read(FuzzSupport::AsText(data, size), {Engine::Json::FloatMarker::DotOrLowerE});
    const Engine::Json::Object* object = value ? value->AsObject() : nullptr;
    if (!object) return 0;
    GameSettings strict;
    (void)strict.FindRejectedKey(*object);

    const Engine::Json::Object first = WriteRead(*object);
    GameSettings check;
    FuzzSupport::Expect(!check.FindRejectedKey(first).has_value(), "the settings refuse what they wrote",
                        Engine::Json::Write(first).substr(0, 200));
    constexpr int kNesting = 3;
    Engine::Json::Object settled = first;
    for (int round = 0; round < kNesting; ++round) settled = WriteRead(settled);
    const std::string settledText = Engine::Json::Write(settled);
    FuzzSupport::Expect(settledText == Engine::Json::Write(WriteRead(settled)),
                        "settings still change on a write and read after the records are filled in",
                        settledText.substr(0, 200));
    return 0;
}
