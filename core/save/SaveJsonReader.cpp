/*
 * Runs the engine's JSON reader with options set so that 1E+15 in an older save still loads as an
 * integer.
 */
#include "core/save/SaveJsonReader.h"

#include "engine/json/JsonText.h"

namespace ZBCore {

std::optional<Engine::Json::Value> ReadSaveJson(std::string_view text, Engine::Json::ReadError* error) {
    Engine::Json::ReadOptions options;
    options.floatMarker = Engine::Json::FloatMarker::Dot;
    options.exponentIntegers = true;
    return Engine::Json::Read(text, options, error);
}

}  // namespace ZBCore
