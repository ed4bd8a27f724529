#pragma once
// Reading JSON text of save data: every form SaveJsonWriter writes, and every form
// older saves hold, including "1E+15", the form a 64-bit integer of 10^15 or more
// used to be written in. Otherwise the engine reader's rules with "." as the only
// float marker (engine/json/JsonText.h).

#include <optional>
#include <string_view>

#include "engine/json/JsonValue.h"

namespace Engine::Json {
struct ReadError;
}

namespace ZBCore {

// Empty (with the place and reason in `error`, when given) when the text is not JSON.
std::optional<Engine::Json::Value> ReadSaveJson(std::string_view text, Engine::Json::ReadError* error = nullptr);

}  // namespace ZBCore
