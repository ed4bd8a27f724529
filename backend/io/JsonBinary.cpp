/*
 * Turns JSON value trees into tagged bytes and back, and can also step over a value without
 * building it. Writing recurses through WriteJsonValue and WriteJsonObject; reading recurses
 * through ReadValue and ReadObjectBody, and skipping through SkipValue, each with a depth budget
 * that drops by one per nesting level. ReadJsonObjectMembers mixes the last two, decoding the
 * wanted members and skipping the rest. The writer's tags and payload sizes, the decoder and the
 * skipper describe the same layout, so a change to one must be made in all three.
 */
#include "backend/io/JsonBinary.h"

#include <algorithm>
#include <cmath>

namespace ZBServer::IO {
namespace {

using Engine::Json::Kind;
using Engine::Json::Value;

// These numbers are the stored tag bytes, from 0 for kNull to 8 for kObject. A tag inserted in the
// middle would shift the later ones and change the meaning of bytes already written, so a new kind
// belongs at the end.
enum Tag : std::uint8_t { kNull = 0, kFalse, kTrue, kInt, kLong, kFloat, kString, kArray, kObject };

// Every value takes at least its tag byte; a member at least its key length too.
constexpr std::size_t kMinValueSize = 1;
// The smallest member is an empty key, which is a 4-byte length of 0, followed by a value that is
// a tag alone, such as null: 5 bytes.
constexpr std::size_t kMinMemberSize = 4 + 1;

std::optional<Value> ReadValue(BinaryReader& reader, std::size_t depth);

// Reads what follows the object tag: a count, then key and value pairs. The caller has already
// checked that depth is not 0, so depth - 1 cannot wrap around.
std::optional<Engine::Json::Object> ReadObjectBody(BinaryReader& reader, std::size_t depth) {
    const std::uint32_t count = reader.ReadCount(kMinMemberSize);
    Engine::Json::Object object;
    for (std::uint32_t i = 0; i < count && reader.Ok(); ++i) {
        std::string key = reader.ReadString();
        std::optional<Value> member = ReadValue(reader, depth - 1);
        if (!member) return std::nullopt;
        object.Set(std::move(key), std::move(*member));
    }
    // A count that fails its check comes back as 0 and skips the loop, so this test is what tells
    // a malformed object from an empty one.
    if (!reader.Ok()) return std::nullopt;
    return object;
}

// Whenever this answers nothing, the reader is left failed, so callers can pass the empty result
// on without calling Fail themselves. The depth counts the value itself: a budget of 1 admits a
// number or an empty array, while [[1]] needs 3.
std::optional<Value> ReadValue(BinaryReader& reader, std::size_t depth) {
    if (depth == 0) {
        reader.Fail();
        return std::nullopt;
    }
    const std::uint8_t tag = reader.ReadU8();
    if (!reader.Ok()) return std::nullopt;
    switch (tag) {
        case kNull:
            return Value();
        case kFalse:
            return Value(false);
        case kTrue:
            return Value(true);
        case kInt: {
            const std::int32_t value = reader.ReadI32();
            if (!reader.Ok()) return std::nullopt;
            return Value(value);
        }
        case kLong: {
            const std::int64_t value = reader.ReadI64();
            if (!reader.Ok()) return std::nullopt;
            return Value(value);
        }
        case kFloat: {
            const float value = reader.ReadFloat();
            // The text writer has no form for these; refuse them here too.
            if (!reader.Ok() || !std::isfinite(value)) break;
            return Value(value);
        }
        case kString: {
            std::string text = reader.ReadString();
            if (!reader.Ok()) return std::nullopt;
            return Value(std::move(text));
        }
        case kArray: {
            const std::uint32_t count = reader.ReadCount(kMinValueSize);
            Engine::Json::Array array;
            // The count may be as large as the number of bytes left, and a Value can take far more
            // memory than one byte, so at most 1024 elements are reserved up front and the array
            // grows from there.
            array.reserve(BinaryReader::ReserveFor(count));
            for (std::uint32_t i = 0; i < count && reader.Ok(); ++i) {
                std::optional<Value> element = ReadValue(reader, depth - 1);
                if (!element) return std::nullopt;
                array.push_back(std::move(*element));
            }
            if (!reader.Ok()) return std::nullopt;
            return Value(std::move(array));
        }
        case kObject: {
            std::optional<Engine::Json::Object> object = ReadObjectBody(reader, depth);
            if (!object) return std::nullopt;
            return Value(std::move(*object));
        }
        default:
            break;
    }
    reader.Fail();
    return std::nullopt;
}

// Walks one value in bytes [at, end) and answers where it ends, or null when the
// bytes are malformed. On raw pointers: a load walks every document of a snapshot.
const std::uint8_t* SkipValue(const std::uint8_t* at, const std::uint8_t* end, std::size_t depth) {
    // Reads a 32-bit length and moves `at` past it, so the bounds tests that follow a call measure
    // only the bytes after the length. When fewer than 4 bytes are left it changes nothing.
    const auto length = [&](std::size_t& out) {
        if (end - at < 4) return false;
        out = static_cast<std::size_t>(at[0]) | static_cast<std::size_t>(at[1]) << 8 |
              static_cast<std::size_t>(at[2]) << 16 | static_cast<std::size_t>(at[3]) << 24;
        at += 4;
        return true;
    };
    // Both tests must come before the tag is read: the first bounds the recursion, the second
    // keeps the read inside the buffer.
    if (depth == 0 || at == end) return nullptr;
    const std::uint8_t tag = *at++;
    std::size_t size = 0;
    switch (tag) {
        case kNull:
        case kFalse:
        case kTrue:
            return at;
        case kInt:
        case kFloat:
            return end - at < 4 ? nullptr : at + 4;
        case kLong:
            return end - at < 8 ? nullptr : at + 8;
        case kString:
            if (!length(size) || static_cast<std::size_t>(end - at) < size) return nullptr;
            return at + size;
        case kArray:
            if (!length(size) || size > static_cast<std::size_t>(end - at) / kMinValueSize) return nullptr;
            // A malformed element turns `at` into null, which ends the loop and is then returned
            // as the failure of the whole array.
            for (std::size_t i = 0; i < size && at; ++i) at = SkipValue(at, end, depth - 1);
            return at;
        case kObject: {
            if (!length(size) || size > static_cast<std::size_t>(end - at) / kMinMemberSize) return nullptr;
            for (std::size_t i = 0; i < size; ++i) {
                std::size_t keySize = 0;
                if (!length(keySize) || static_cast<std::size_t>(end - at) < keySize) return nullptr;
                // The key's bytes are jumped over unread; only their length has been checked
                // against the end.
                at = SkipValue(at + keySize, end, depth - 1);
                if (!at) return nullptr;
            }
            return at;
        }
        default:
            return nullptr;
    }
}

// Runs the raw walk over the unread bytes and moves the reader only once the whole value has been
// walked. A reader that had already failed offers an empty span, so the walk answers null at once
// and the call returns false.
bool SkipValue(BinaryReader& reader, std::size_t depth) {
    const std::span<const std::uint8_t> rest = reader.RemainingBytes();
    const std::uint8_t* end = SkipValue(rest.data(), rest.data() + rest.size(), depth);
    if (!end) {
        reader.Fail();
        return false;
    }
    reader.Skip(static_cast<std::size_t>(end - rest.data()));
    return reader.Ok();
}

}  // namespace

void WriteJsonNull(BinaryWriter& writer) {
    writer.WriteU8(kNull);
}

void WriteJsonBool(BinaryWriter& writer, bool value) {
    writer.WriteU8(value ? kTrue : kFalse);
}

void WriteJsonInt(BinaryWriter& writer, std::int32_t value) {
    writer.WriteU8(kInt);
    writer.WriteI32(value);
}

void WriteJsonLong(BinaryWriter& writer, std::int64_t value) {
    writer.WriteU8(kLong);
    writer.WriteI64(value);
}

void WriteJsonFloat(BinaryWriter& writer, float value) {
    writer.WriteU8(kFloat);
    writer.WriteFloat(value);
}

void WriteJsonString(BinaryWriter& writer, std::string_view text) {
    writer.WriteU8(kString);
    writer.WriteString(text);
}

void WriteJsonArrayStart(BinaryWriter& writer, std::uint32_t count) {
    writer.WriteU8(kArray);
    writer.WriteU32(count);
}

void WriteJsonObjectStart(BinaryWriter& writer, std::uint32_t count) {
    writer.WriteU8(kObject);
    writer.WriteU32(count);
}

bool SkipJsonValue(BinaryReader& reader, std::size_t maxDepth) {
    return SkipValue(reader, maxDepth);
}

std::optional<Engine::Json::Object> ReadJsonObjectMembers(BinaryReader& reader, std::span<const std::string_view> keys,
                                                          std::size_t maxDepth) {
    // The tag is read here and not through ReadValue, so this level's share of the depth budget
    // has to be checked by hand. Members then get maxDepth - 1, as they do in ReadObjectBody.
    if (maxDepth == 0 || reader.ReadU8() != kObject) {
        reader.Fail();
        return std::nullopt;
    }
    const std::uint32_t count = reader.ReadCount(kMinMemberSize);
    Engine::Json::Object object;
    object.Reserve(keys.size());
    for (std::uint32_t i = 0; i < count && reader.Ok(); ++i) {
        const std::string_view key = reader.ReadStringView();
        // Once every key is taken the rest is only walked (the header comes first).
        if (object.Size() == keys.size() || std::find(keys.begin(), keys.end(), key) == keys.end()) {
            // Skipping still checks the structure and brings the reader to the next key, so on
            // success it stands just past the object however few members were wanted. With no keys
            // at all, every member takes this path.
            if (!SkipValue(reader, maxDepth - 1)) return std::nullopt;
            continue;
        }
        std::optional<Value> member = ReadValue(reader, maxDepth - 1);
        if (!member) return std::nullopt;
        // The key is a view into the reader's bytes, so the object gets its own copy, made just
        // for the members that are kept.
        object.Set(std::string(key), std::move(*member));
    }
    if (!reader.Ok()) return std::nullopt;
    return object;
}

// The object {"a": 1} becomes 15 bytes: tag 8, the count 1 in 4 bytes, the key length 1 in 4
// bytes, the letter, tag 3 and the number in 4 bytes.
void WriteJsonObject(BinaryWriter& writer, const Engine::Json::Object& object) {
    WriteJsonObjectStart(writer, static_cast<std::uint32_t>(object.Size()));
    for (const auto& [key, member] : object) {
        writer.WriteString(key);
        WriteJsonValue(writer, member);
    }
}

// The kind picks both the tag and the width of the payload, so an Int takes 5 bytes and a Long 9
// even when they hold the same number. This is what lets the reader restore the exact kind.
void WriteJsonValue(BinaryWriter& writer, const Value& value) {
    switch (value.GetKind()) {
        case Kind::Null:
            writer.WriteU8(kNull);
            return;
        case Kind::Bool:
            writer.WriteU8(*value.Get<bool>() ? kTrue : kFalse);
            return;
        case Kind::Int:
            writer.WriteU8(kInt);
            writer.WriteI32(*value.Get<std::int32_t>());
            return;
        case Kind::Long:
            writer.WriteU8(kLong);
            writer.WriteI64(*value.Get<std::int64_t>());
            return;
        case Kind::Float:
            writer.WriteU8(kFloat);
            writer.WriteFloat(*value.Get<float>());
            return;
        case Kind::String:
            writer.WriteU8(kString);
            writer.WriteString(*value.AsString());
            return;
        case Kind::Array:
            writer.WriteU8(kArray);
            writer.WriteU32(static_cast<std::uint32_t>(value.AsArray()->size()));
            for (const Value& element : *value.AsArray()) WriteJsonValue(writer, element);
            return;
        case Kind::Object:
            WriteJsonObject(writer, *value.AsObject());
            return;
    }
}

std::optional<Value> ReadJsonValue(BinaryReader& reader, std::size_t maxDepth) {
    return ReadValue(reader, maxDepth);
}

// Decodes whatever value comes next and only then asks whether it is an object. Another kind,
// though well formed, also fails the reader, so a later Ok() check sees the mismatch.
std::optional<Engine::Json::Object> ReadJsonObject(BinaryReader& reader, std::size_t maxDepth) {
    std::optional<Value> value = ReadValue(reader, maxDepth);
    if (!value) return std::nullopt;
    if (Engine::Json::Object* object = value->AsObject()) return std::move(*object);
    reader.Fail();
    return std::nullopt;
}

}  // namespace ZBServer::IO
