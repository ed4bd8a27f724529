#pragma once
// A JSON value tree in the cache's binary form: one tag byte per value, then its
// payload. Keeps every kind exactly (32-bit int, 64-bit int, float), which JSON text
// cannot, and reads back without parsing text.

#include <cstddef>
#include <optional>

#include "backend/io/BinaryStream.h"
#include "engine/json/JsonValue.h"

namespace ZBServer::IO {

void WriteJsonValue(BinaryWriter& writer, const Engine::Json::Value& value);
void WriteJsonObject(BinaryWriter& writer, const Engine::Json::Object& object);

// Nothing (and the reader failed) for malformed bytes or nesting deeper than `maxDepth`.
std::optional<Engine::Json::Value> ReadJsonValue(BinaryReader& reader, std::size_t maxDepth = 512);
std::optional<Engine::Json::Object> ReadJsonObject(BinaryReader& reader, std::size_t maxDepth = 512);

}  // namespace ZBServer::IO
