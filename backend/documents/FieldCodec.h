#pragma once
// Per-kind parsing and writing of bound fields (kinds in FieldTypes.h).
//
// Every codec answers the same five questions:
//   ParseField    fill a bound field from a non-null JSON value
//   ParseElement  make one array element from a JSON value
//   ParseEntry    fill one dictionary entry from a JSON value
//   WriteField    the JSON form of a bound field
//   WriteElement  the JSON form of an array element or dictionary value
//   WriteFieldBinary, WriteElementBinary
//                 the same (of a full write, not only the uploadable keys) in the
//                 binary JSON form, byte for byte what WriteJsonValue makes of them
//   Check         whether a non-null JSON value would be taken as it is or converted
//                 (a strict reading, for documents that refuse what they cannot use)
// so the rules for fields, array elements and dictionary entries stay side by side.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "backend/documents/FieldKind.h"
#include "backend/documents/FieldTypes.h"
#include "backend/documents/ScalarConversion.h"
#include "backend/documents/ServerObjectBase.h"
#include "backend/io/JsonBinary.h"
#include "engine/json/JsonValue.h"

namespace ZBServer::Server::Binding {

// Every bound key of `type` present in `object` passes its field's Check; on failure
// `path` receives ".key" and the path below it. Defined with the mappings.
bool CheckObjectMembers(std::type_index type, const Engine::Json::Object& object, std::string& path);

template <typename T, FieldKind K>
struct ScalarCodec {
    static constexpr FieldKind kKind = K;
    static void RegisterNestedTypes() {}

    // The value as it is when its kind matches, else its conversion, else nothing.
    static void ParseField(T& field, const Engine::Json::Value& json, bool) {
        if (std::optional<T> value = Conversion::To<T>(json)) field = std::move(*value);
    }
    // An element whose conversion does not apply keeps the default.
    static T ParseElement(const Engine::Json::Value& json, bool) { return Conversion::To<T>(json).value_or(T{}); }
    template <typename Dictionary>
    static void ParseEntry(Dictionary& dictionary, std::string_view key, const Engine::Json::Value& json, bool) {
        if (json.IsNull()) return;
        if (std::optional<T> value = Conversion::To<T>(json))
            dictionary.insert_or_assign(std::string(key), std::move(*value));
    }
    static Engine::Json::Value WriteField(const T& field, bool) { return Engine::Json::Value(field); }
    static Engine::Json::Value WriteElement(const T& element, bool) { return Engine::Json::Value(element); }
    static void WriteFieldBinary(const T& field, IO::BinaryWriter& writer) {
        if constexpr (K == FieldKind::Bool) {
            IO::WriteJsonBool(writer, field);
        } else if constexpr (K == FieldKind::Int) {
            IO::WriteJsonInt(writer, field);
        } else if constexpr (K == FieldKind::Long) {
            IO::WriteJsonLong(writer, field);
        } else if constexpr (K == FieldKind::Float) {
            IO::WriteJsonFloat(writer, field);
        } else {
            IO::WriteJsonString(writer, field);
        }
    }
    static void WriteElementBinary(const T& element, IO::BinaryWriter& writer) { WriteFieldBinary(element, writer); }
    static bool Check(const Engine::Json::Value& json, std::string&) { return Conversion::To<T>(json).has_value(); }
};

template <>
struct Codec<bool> : ScalarCodec<bool, FieldKind::Bool> {};
template <>
struct Codec<std::int32_t> : ScalarCodec<std::int32_t, FieldKind::Int> {};
template <>
struct Codec<std::int64_t> : ScalarCodec<std::int64_t, FieldKind::Long> {};
template <>
struct Codec<float> : ScalarCodec<float, FieldKind::Float> {};
template <>
struct Codec<std::string> : ScalarCodec<std::string, FieldKind::String> {};

// A nested record or document, null until the JSON carries it.
template <typename T>
struct Codec<std::unique_ptr<T>> {
    static_assert(std::is_base_of_v<Requests::ServerObjectBase, T>, "a nested field must hold a server object");
    static_assert(!std::is_abstract_v<T> && std::is_default_constructible_v<T>,
                  "a nested field's type must be a concrete, default-constructible server object");
    static constexpr FieldKind kKind = FieldKind::Object;

    static void RegisterNestedTypes() {
        T probe;
        probe.Mappings();
    }
    // A non-object counts as an empty object; the object in the field is reused.
    static void ParseField(std::unique_ptr<T>& field, const Engine::Json::Value& json, bool) {
        static const Engine::Json::Object kEmpty;
        const Engine::Json::Object* object = json.AsObject();
        if (!field) field = std::make_unique<T>();
        field->ParseAsNested(object ? *object : kEmpty, false);
    }
    static std::unique_ptr<T> ParseElement(const Engine::Json::Value& json, bool initEmptyArrays) {
        const Engine::Json::Object* object = json.AsObject();
        if (!object) return nullptr;
        auto element = std::make_unique<T>();
        element->ParseAsNested(*object, initEmptyArrays);
        return element;
    }
    template <typename Dictionary>
    static void ParseEntry(Dictionary& dictionary, std::string_view key, const Engine::Json::Value& json,
                           bool initEmptyArrays) {
        const Engine::Json::Object* object = json.AsObject();
        if (!object) return;
        auto& entry = dictionary.try_emplace(std::string(key)).first->second;
        if (!entry) entry = std::make_unique<T>();
        entry->ParseAsNested(*object, initEmptyArrays);
    }
    static Engine::Json::Value WriteField(std::unique_ptr<T>& field, bool onlyUploadable) {
        if (!field) return Engine::Json::Object{};
        return field->GenerateHashTable(onlyUploadable);
    }
    static Engine::Json::Value WriteElement(std::unique_ptr<T>& element, bool onlyUploadable) {
        if (!element) return Engine::Json::Value();
        return element->GenerateHashTable(onlyUploadable);
    }
    static void WriteFieldBinary(std::unique_ptr<T>& field, IO::BinaryWriter& writer) {
        if (!field) {
            IO::WriteJsonObjectStart(writer, 0);
            return;
        }
        field->WriteBinary(writer);
    }
    static void WriteElementBinary(std::unique_ptr<T>& element, IO::BinaryWriter& writer) {
        if (!element) {
            IO::WriteJsonNull(writer);
            return;
        }
        element->WriteBinary(writer);
    }
    static bool Check(const Engine::Json::Value& json, std::string& path) {
        const Engine::Json::Object* object = json.AsObject();
        return object && CheckObjectMembers(std::type_index(typeid(T)), *object, path);
    }
};

// An array; null and empty are different states.
template <typename E>
struct Codec<std::optional<std::vector<E>>> {
    using Field = std::optional<std::vector<E>>;
    static constexpr FieldKind kKind = FieldKind::Array;

    static void RegisterNestedTypes() { Codec<E>::RegisterNestedTypes(); }

    // A non-array counts as empty; an empty array changes nothing unless empty arrays are kept.
    static void ParseField(Field& field, const Engine::Json::Value& json, bool initEmptyArrays) {
        const Engine::Json::Array* array = json.AsArray();
        if ((!array || array->empty()) && !initEmptyArrays) return;
        field = Build(array, initEmptyArrays);
    }
    // An inner array of a jagged array: empty stays null unless empty arrays are kept.
    static Field ParseElement(const Engine::Json::Value& json, bool initEmptyArrays) {
        Field element;
        ParseField(element, json, initEmptyArrays);
        return element;
    }
    // Dictionary values are always new arrays, with empty arrays kept.
    template <typename Dictionary>
    static void ParseEntry(Dictionary& dictionary, std::string_view key, const Engine::Json::Value& json, bool) {
        const Engine::Json::Array* array = json.AsArray();
        if (!array) return;
        dictionary.insert_or_assign(std::string(key), Build(array, true));
    }
    static Engine::Json::Value WriteField(Field& field, bool onlyUploadable) {
        if (!field) return Engine::Json::Value();
        Engine::Json::Array out;
        out.reserve(field->size());
        for (E& element : *field) out.push_back(Codec<E>::WriteElement(element, onlyUploadable));
        return out;
    }
    static Engine::Json::Value WriteElement(Field& element, bool onlyUploadable) {
        return WriteField(element, onlyUploadable);
    }
    static void WriteFieldBinary(Field& field, IO::BinaryWriter& writer) {
        if (!field) {
            IO::WriteJsonNull(writer);
            return;
        }
        IO::WriteJsonArrayStart(writer, static_cast<std::uint32_t>(field->size()));
        for (E& element : *field) Codec<E>::WriteElementBinary(element, writer);
    }
    static void WriteElementBinary(Field& element, IO::BinaryWriter& writer) { WriteFieldBinary(element, writer); }
    // Null elements are taken (they stay at the default); others must pass.
    static bool Check(const Engine::Json::Value& json, std::string& path) {
        const Engine::Json::Array* array = json.AsArray();
        if (!array) return false;
        for (std::size_t i = 0; i < array->size(); ++i) {
            const Engine::Json::Value& element = (*array)[i];
            std::string below;
            if (!element.IsNull() && !Codec<E>::Check(element, below)) {
                path = "[" + std::to_string(i) + "]" + below;
                return false;
            }
        }
        return true;
    }

private:
    static std::vector<E> Build(const Engine::Json::Array* array, bool initEmptyArrays) {
        std::vector<E> out;
        if (!array) return out;
        out.reserve(array->size());
        for (const Engine::Json::Value& element : *array)
            out.push_back(Codec<E>::ParseElement(element, initEmptyArrays));
        return out;
    }
};

// A dictionary from text to any kind; entries are merged into what is there.
template <typename V>
struct Codec<std::map<std::string, V, std::less<>>> {
    using Field = std::map<std::string, V, std::less<>>;
    static constexpr FieldKind kKind = FieldKind::Dictionary;

    static void RegisterNestedTypes() { Codec<V>::RegisterNestedTypes(); }

    static void ParseField(Field& field, const Engine::Json::Value& json, bool initEmptyArrays) {
        if (const Engine::Json::Object* object = json.AsObject()) Fill(field, *object, initEmptyArrays);
    }
    // A dictionary inside a dictionary: the inner one is reused and filled.
    template <typename Dictionary>
    static void ParseEntry(Dictionary& dictionary, std::string_view key, const Engine::Json::Value& json,
                           bool initEmptyArrays) {
        const Engine::Json::Object* object = json.AsObject();
        if (!object) return;
        Fill(dictionary.try_emplace(std::string(key)).first->second, *object, initEmptyArrays);
    }
    static Engine::Json::Value WriteField(Field& field, bool onlyUploadable) {
        Engine::Json::Object out;
        for (auto& [key, value] : field) out.Set(key, Codec<V>::WriteElement(value, onlyUploadable));
        return out;
    }
    static Engine::Json::Value WriteElement(Field& element, bool onlyUploadable) {
        return WriteField(element, onlyUploadable);
    }
    static void WriteFieldBinary(Field& field, IO::BinaryWriter& writer) {
        IO::WriteJsonObjectStart(writer, static_cast<std::uint32_t>(field.size()));
        for (auto& [key, value] : field) {
            writer.WriteString(key);
            Codec<V>::WriteElementBinary(value, writer);
        }
    }
    static void WriteElementBinary(Field& element, IO::BinaryWriter& writer) { WriteFieldBinary(element, writer); }
    static bool Check(const Engine::Json::Value& json, std::string& path) {
        const Engine::Json::Object* object = json.AsObject();
        if (!object) return false;
        for (const auto& [key, value] : *object) {
            std::string below;
            if (!value.IsNull() && !Codec<V>::Check(value, below)) {
                path = "." + key + below;
                return false;
            }
        }
        return true;
    }

private:
    static void Fill(Field& field, const Engine::Json::Object& object, bool initEmptyArrays) {
        for (const auto& [key, value] : object) Codec<V>::ParseEntry(field, key, value, initEmptyArrays);
    }
};

// A JSON object kept as it arrives; non-null members are merged in.
template <>
struct Codec<Engine::Json::Object> {
    static constexpr FieldKind kKind = FieldKind::RawObject;
    static void RegisterNestedTypes() {}
    static void ParseField(Engine::Json::Object& field, const Engine::Json::Value& json, bool) {
        const Engine::Json::Object* object = json.AsObject();
        if (!object) return;
        for (const auto& [key, value] : *object) {
            if (!value.IsNull()) field.Set(key, value);
        }
    }
    static Engine::Json::Value WriteField(const Engine::Json::Object& field, bool) { return field; }
    static void WriteFieldBinary(const Engine::Json::Object& field, IO::BinaryWriter& writer) {
        IO::WriteJsonObject(writer, field);
    }
    static bool Check(const Engine::Json::Value& json, std::string&) { return json.AsObject() != nullptr; }
};

}  // namespace ZBServer::Server::Binding
