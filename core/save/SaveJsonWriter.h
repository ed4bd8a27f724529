#pragma once
// JSON text of save data, byte for byte the engine writer's (engine/json/JsonText.h),
// with shortcuts for the common cases (32-bit integers, texts that need no escape)
// because saving writes every value of every changed bucket.
//
// 64-bit integers: the engine writes them as doubles (15 significant digits), which
// the bucket table keeps for its stored format; lists and dictionaries keep every
// digit instead, so a saved int64 list reads back exactly.

#include <string>

#include "engine/json/JsonValue.h"

namespace ZBCore {

enum class LongDigits {
    AsDouble,  // the engine writer's form
    All,
};

void WriteSaveJsonTo(std::string& out, const Engine::Json::Value& value, LongDigits longDigits);
void WriteSaveJsonTo(std::string& out, const Engine::Json::Object& object, LongDigits longDigits);
// Lists and dictionaries: every digit of a 64-bit integer.
std::string WriteSaveJson(const Engine::Json::Value& value);

}  // namespace ZBCore
