/*
 * Turns a JSON value tree into text by appending to one string that the caller owns. The Value and
 * Object overloads call each other for nested data, so the recursion goes as deep as the tree.
 * Strings go through WriteText and integers through WriteDigits, while floats other than negative
 * zero and the kinds without a case are left to the engine writer. HoldsNonFiniteNumber walks the
 * same kind of tree without writing, so a value can be refused beforehand.
 */
#include "core/save/SaveJsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/json/JsonText.h"

namespace ZBCore {
namespace {

// The writer copies these bytes as they are; anything else may need an escape.
bool NeedsNoEscape(std::string_view text) {
    // Bytes above 126 fail as well, so a single accented UTF-8 letter sends the whole text to the
    // engine's WriteString.
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 32 && byte <= 126 && c != '"' && c != '\\';
    });
}

void WriteText(std::string& out, std::string_view text) {
    if (!NeedsNoEscape(text)) {
        Engine::Json::WriteString(out, text);
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

template <typename Integer>
void WriteDigits(std::string& out, Integer value) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars cannot run
    // out of room. It adds no terminator, which is why the append stops at result.ptr.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

}  // namespace

void WriteSaveJsonTo(std::string& out, const Engine::Json::Object& object) {
    out += '{';
    bool first = true;
    for (const auto& [key, member] : object) {
        if (!first) out += ", ";
        first = false;
        WriteText(out, key);
        out += ':';
        WriteSaveJsonTo(out, member);
    }
    out += '}';
}

void WriteSaveJsonTo(std::string& out, const Engine::Json::Value& value) {
    switch (value.GetKind()) {
        // Every 32-bit integer has fewer than 15 digits, so the engine's double form is
        // exactly its decimal digits.
        case Engine::Json::Kind::Int:
            WriteDigits(out, *value.Get<std::int32_t>());
            return;
        case Engine::Json::Kind::Long:
            WriteDigits(out, *value.Get<std::int64_t>());
            return;
        case Engine::Json::Kind::Float: {
            const float number = *value.Get<float>();
            // Negative zero compares equal to 0.0f, so only the sign bit tells the two apart.
            if (number == 0.0f && std::signbit(number)) {
                out += "-0.0";
            } else {
                Engine::Json::WriteNumber(out, number);
            }
            return;
        }
        case Engine::Json::Kind::String:
            WriteText(out, *value.AsString());
            return;
        case Engine::Json::Kind::Array: {
            out += '[';
            bool first = true;
            for (const Engine::Json::Value& element : *value.AsArray()) {
                if (!first) out += ", ";
                first = false;
                WriteSaveJsonTo(out, element);
            }
            out += ']';
            return;
        }
        case Engine::Json::Kind::Object:
            WriteSaveJsonTo(out, *value.AsObject());
            return;
        default:
            Engine::Json::WriteTo(out, value);
            return;
    }
}

std::string WriteSaveJson(const Engine::Json::Value& value) {
    std::string out;
    WriteSaveJsonTo(out, value);
    return out;
}

bool HoldsNonFiniteNumber(const Engine::Json::Value& value) {
    // A float settles the answer at once; containers recurse and stop at the first hit, and an
    // empty one answers false.
    if (const float* number = value.Get<float>()) return !std::isfinite(*number);
    if (const Engine::Json::Array* array = value.AsArray()) {
        return std::any_of(array->begin(), array->end(), HoldsNonFiniteNumber);
    }
    if (const Engine::Json::Object* object = value.AsObject()) {
        return std::any_of(object->begin(), object->end(), [](const Engine::Json::Object::Member& member) {
            return HoldsNonFiniteNumber(member.second);
        });
    }
    return false;
}

}  // namespace ZBCore
