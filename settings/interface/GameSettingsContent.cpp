#include "settings/interface/GameSettingsContent.h"

#include <nlohmann/json.hpp>

#include "engine/json/JsonText.h"
#include "settings/document/GameSettings.h"

namespace Engine {

bool ContentField<std::shared_ptr<const ZBGameSettings::GameSettings::GameSettings>>::Read(
    const ContentValue& value, std::shared_ptr<const ZBGameSettings::GameSettings::GameSettings>& out,
    ContentReader& reader) {
    if (!value.is_object()) {
        reader.Expected("a game settings object", value);
        return false;
    }
    // Content is read by one JSON library and documents by another: the text carries it
    // across, with the backend's number rules (an exponent marks a float too).
    const std::optional<Json::Value> parsed = Json::Read(value.dump(), {Json::FloatMarker::DotOrLowerE});
    const Json::Object* object = parsed ? parsed->AsObject() : nullptr;
    if (!object) {
        reader.Error("the game settings could not be read in the backend's number form");
        return false;
    }
    auto settings = std::make_shared<ZBGameSettings::GameSettings::GameSettings>();
    if (const std::optional<std::string> key = settings->FindRejectedKey(*object)) {
        reader.Error("the game settings' \"" + *key + "\" has a value of the wrong kind");
        return false;
    }
    settings->ParseResponse(*object, true);
    out = std::move(settings);
    return true;
}

}  // namespace Engine
