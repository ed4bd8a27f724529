#pragma once
// When a value read back from save data is the value that was written: what the typed
// getters would answer for it is the same. Integers come back as integers of the same
// value (a 32-bit or a 64-bit one: both getters take either); floats as a number of the
// same value (a whole float is written without a fraction and reads as an integer,
// which the float getter takes); texts, lists and tables member by member, in order.
// The first difference is described in `why`.
//
// Texts are compared as the writer can write them (AsWritten): a byte that is not
// part of UTF-8 has no JSON form and is written as U+FFFD, so two keys that differ
// only in such bytes become one (the later value, at the earlier key's place).

#include <optional>
#include <string>

#include "core/save/SaveJsonWriter.h"
#include "engine/json/JsonText.h"
#include "engine/json/JsonValue.h"

namespace FuzzSupport {

inline std::string Shown(const Engine::Json::Value& value) {
    std::string text = ZBCore::WriteSaveJson(value);  // every digit of a 64-bit integer
    if (text.size() > 80) text = text.substr(0, 77) + "...";
    return text;
}

// One text as the reader gives back what the writer wrote for it.
inline std::string TextAsWritten(const std::string& text) {
    std::string written;
    Engine::Json::WriteString(written, text);
    const std::optional<Engine::Json::Value> read = Engine::Json::Read(written);
    return read && read->AsString() ? *read->AsString() : text;
}

// The value with every text and key as the writer can write it.
inline Engine::Json::Value AsWritten(const Engine::Json::Value& value) {
    if (const std::string* text = value.AsString()) return Engine::Json::Value(TextAsWritten(*text));
    if (const Engine::Json::Array* array = value.AsArray()) {
        Engine::Json::Array copy;
        for (const Engine::Json::Value& element : *array) copy.push_back(AsWritten(element));
        return Engine::Json::Value(std::move(copy));
    }
    if (const Engine::Json::Object* object = value.AsObject()) {
        Engine::Json::Object copy;
        for (const auto& [key, member] : *object) copy.Set(TextAsWritten(key), AsWritten(member));
        return Engine::Json::Value(std::move(copy));
    }
    return value;
}

inline bool SameWrittenValue(const Engine::Json::Value& written, const Engine::Json::Value& read, std::string& why) {
    using Engine::Json::Kind;
    const auto differ = [&](const char* what) {
        why = std::string(what) + ": wrote " + Shown(written) + ", read " + Shown(read);
        return false;
    };
    const Kind kind = written.GetKind();
    if (kind == Kind::Int || kind == Kind::Long) {
        const std::int64_t value =
            kind == Kind::Int ? std::int64_t{*written.Get<std::int32_t>()} : *written.Get<std::int64_t>();
        if (const std::int32_t* back = read.Get<std::int32_t>()) return *back == value || differ("another integer");
        if (const std::int64_t* back = read.Get<std::int64_t>()) return *back == value || differ("another integer");
        return differ("an integer came back as another kind");
    }
    if (kind == Kind::Float) {
        if (!read.IsNumber()) return differ("a float came back as another kind");
        const long double back = read.Get<float>()          ? *read.Get<float>()
                                 : read.Get<std::int32_t>() ? *read.Get<std::int32_t>()
                                                            : *read.Get<std::int64_t>();
        return back == static_cast<long double>(*written.Get<float>()) || differ("a float changed its value");
    }
    if (kind != read.GetKind()) return differ("the kind changed");
    switch (kind) {
        case Kind::Null:
            return true;
        case Kind::Bool:
            return *written.Get<bool>() == *read.Get<bool>() || differ("a boolean flipped");
        case Kind::String:
            return *written.AsString() == *read.AsString() || differ("a text changed");
        case Kind::Array: {
            const Engine::Json::Array& left = *written.AsArray();
            const Engine::Json::Array& right = *read.AsArray();
            if (left.size() != right.size()) return differ("a list changed its length");
            for (std::size_t i = 0; i < left.size(); ++i) {
                if (!SameWrittenValue(left[i], right[i], why)) return false;
            }
            return true;
        }
        case Kind::Object: {
            const Engine::Json::Object& left = *written.AsObject();
            const Engine::Json::Object& right = *read.AsObject();
            if (left.Size() != right.Size()) return differ("a table changed its size");
            auto other = right.begin();
            for (const auto& [key, member] : left) {
                if (other->first != key) return differ("a table's keys changed");
                if (!SameWrittenValue(member, other->second, why)) return false;
                ++other;
            }
            return true;
        }
        default:
            return differ("unexpected kind");
    }
}

// `written` is compared as AsWritten(written).
inline bool SameSavedValue(const Engine::Json::Value& written, const Engine::Json::Value& read, std::string& why) {
    return SameWrittenValue(AsWritten(written), read, why);
}

}  // namespace FuzzSupport
