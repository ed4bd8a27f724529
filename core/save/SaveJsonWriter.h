#pragma once
// JSON text of save data: the engine writer's rules (engine/json/JsonText.h) with
// shortcuts for the common cases (32-bit integers, texts that need no escape),
// because saving writes every value of every changed bucket, and with three
// departures so that what is written reads back as it was:
// - a 64-bit integer is written with every digit (the engine's 15-digit double form
//   turns 10^15 into "1E+15", which the reader refuses, and drops digits after 15);
// - a negative zero float is written "-0.0", which keeps its sign;
// - a non-finite float has no JSON form and is written as null. Save data refuses
//   such values before they get here (SaveDataManager), so this is the last resort.
// SaveJsonReader.h reads it back.

#include <string>

#include "engine/json/JsonValue.h"

namespace ZBCore {

void WriteSaveJsonTo(std::string& out, const Engine::Json::Value& value);
void WriteSaveJsonTo(std::string& out, const Engine::Json::Object& object);
std::string WriteSaveJson(const Engine::Json::Value& value);

// True when `value` holds a NaN or an infinity anywhere inside.
bool HoldsNonFiniteNumber(const Engine::Json::Value& value);

}  // namespace ZBCore
