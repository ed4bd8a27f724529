#pragma once
// A JSON value tree in the cache's binary form: one tag byte per value, then its
// payload. Keeps every kind exactly (32-bit int, 64-bit int, float), which JSON text
// cannot, and reads back without parsing text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "backend/io/BinaryStream.h"
#include "engine/json/JsonValue.h"

namespace ZBServer::IO {

void WriteJsonValue(BinaryWriter& writer, const Engine::Json::Value& value);
void WriteJsonObject(BinaryWriter& writer, const Engine::Json::Object& object);

// The pieces of the same form, for writers that walk their own data instead of
// building a value tree first; they write exactly what WriteJsonValue would.
void WriteJsonNull(BinaryWriter& writer);
void WriteJsonBool(BinaryWriter& writer, bool value);
void WriteJsonInt(BinaryWriter& writer, std::int32_t value);
void WriteJsonLong(BinaryWriter& writer, std::int64_t value);
void WriteJsonFloat(BinaryWriter& writer, float value);
void WriteJsonString(BinaryWriter& writer, std::string_view text);
// Followed by `count` values.
void WriteJsonArrayStart(BinaryWriter& writer, std::uint32_t count);
// Followed by `count` pairs of a key (BinaryWriter::WriteString) and a value.
void WriteJsonObjectStart(BinaryWriter& writer, std::uint32_t count);

// Moves past one value without building it. Checks only what finding its end needs
// (tags, counts and lengths against the bytes left, nesting depth); a value that
// passes may still be refused by ReadJsonValue (a float that is not finite).
bool SkipJsonValue(BinaryReader& reader, std::size_t maxDepth = 512);
// Of an object, only the top-level members named in `keys`, decoded; the others are
// skipped as SkipJsonValue does. Nothing (and the reader failed) when the value is
// not an object or its bytes are malformed.
std::optional<Engine::Json::Object> ReadJsonObjectMembers(BinaryReader& reader, std::span<const std::string_view> keys,
                                                          std::size_t maxDepth = 512);

// Nothing (and the reader failed) for malformed bytes or nesting deeper than `maxDepth`.
std::optional<Engine::Json::Value> ReadJsonValue(BinaryReader& reader, std::size_t maxDepth = 512);
std::optional<Engine::Json::Object> ReadJsonObject(BinaryReader& reader, std::size_t maxDepth = 512);

}  // namespace ZBServer::IO
