#pragma once
// How each C++ field type is read from content JSON. ContentField<T>::Read(value, out,
// reader) writes `out` and answers true, or logs one error through the reader and
// answers false (leaving `out` unchanged).
//
// Forms in the file:
//   bool                 true / false
//   integers             whole numbers within the type's range
//   float, double        numbers
//   std::string          strings
//   enums                an integer, or a value name registered with RegisterEnum
//   Vector2/3/4          [x, y(, z(, w))] or {"x": .., "y": .., ...}
//   Quaternion           Euler degrees [x, y, z] (about z, then x, then y)
//   Color                [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA"
//   std::vector<T>       [ ... ]; elements that cannot be read are logged and skipped
//   records              { "field": value, ... } of a type registered with RegisterRecord
//   Ref<GameObject>      {"ref": id} of an object in the same file (null: none)
//   Ref<Transform>       {"ref": id}
//   Ref<T> (component)   {"ref": id, "component": "Type"}, or {"ref": id} for the
//                        first component of the field's type on that object
//   TemplateRef          {"resource": "Prefabs/Thing"} (null: none)
//   std::shared_ptr<T>   {"resource": "Path"}: the configuration asset of type T there
// Other modules add kinds by specialising ContentField for their types.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentReader.h"
#include "engine/content/ContentValue.h"
#include "engine/content/TemplateRef.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Engine {

// Plain records (and anything else without its own reader) go by their registration.
template <typename T>
struct ContentField {
    static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>,
                  "this field type cannot be read from content: specialise Engine::ContentField<T>");
    static bool Read(const ContentValue& value, T& out, ContentReader& reader) {
        return reader.ReadRecord(value, std::type_index(typeid(T)), &out);
    }
};

template <>
struct ContentField<bool> {
    static bool Read(const ContentValue& value, bool& out, ContentReader& reader) {
        if (!value.is_boolean()) {
            reader.Expected("true or false", value);
            return false;
        }
        out = value.get<bool>();
        return true;
    }
};

template <typename T>
requires(std::integral<T> && !std::same_as<T, bool>) struct ContentField<T> {
    static bool Read(const ContentValue& value, T& out, ContentReader& reader) {
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                out = static_cast<T>(number);
                return true;
            }
        } else if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            if (number >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                (number < 0 ||
                 static_cast<std::uint64_t>(number) <= static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
                out = static_cast<T>(number);
                return true;
            }
        } else if (value.is_number_float()) {
            // 3.0 is fine for an integer field; 3.5 is not. The bounds are exact powers
            // of two: the type's max itself may round up to max + 1 as a double.
            const double number = value.get<double>();
            const double end = std::ldexp(1.0, std::numeric_limits<T>::digits);
            if (std::trunc(number) == number && number >= static_cast<double>(std::numeric_limits<T>::min()) &&
                number < end) {
                out = static_cast<T>(number);
                return true;
            }
        }
        reader.Expected("a whole number in range", value);
        return false;
    }
};

namespace Detail {
// A number of at most `largest` in size (a float's range for a float field), or false
// (logged).
bool ReadNumber(const ContentValue& value, double& out, double largest, ContentReader& reader);
}  // namespace Detail

template <std::floating_point T>
struct ContentField<T> {
    static bool Read(const ContentValue& value, T& out, ContentReader& reader) {
        double number = 0.0;
        if (!Detail::ReadNumber(value, number, static_cast<double>(std::numeric_limits<T>::max()), reader))
            return false;
        out = static_cast<T>(number);
        return true;
    }
};

template <>
struct ContentField<std::string> {
    static bool Read(const ContentValue& value, std::string& out, ContentReader& reader) {
        if (!value.is_string()) {
            reader.Expected("a string", value);
            return false;
        }
        out = value.get<std::string>();
        return true;
    }
};

template <typename E>
requires std::is_enum_v<E>
struct ContentField<E> {
    static bool Read(const ContentValue& value, E& out, ContentReader& reader) {
        using Underlying = std::underlying_type_t<E>;
        if (value.is_number()) {
            Underlying number{};
            if (!ContentField<Underlying>::Read(value, number, reader)) return false;
            // Named values are the only ones the code expects (it may switch or index on them).
            const EnumType* names = ComponentRegistry::Instance().FindEnum(std::type_index(typeid(E)));
            if (names && !names->Contains(static_cast<long long>(number))) {
                reader.Error(ContentReader::Concat({std::to_string(number), " is not a value of ", names->name}));
                return false;
            }
            out = static_cast<E>(number);
            return true;
        }
        if (value.is_string()) {
            const EnumType* names = ComponentRegistry::Instance().FindEnum(std::type_index(typeid(E)));
            if (!names) {
                reader.Error("this enumeration has no registered value names; use its number");
                return false;
            }
            if (const long long* number = names->Find(value.get<std::string>())) {
                out = static_cast<E>(*number);
                return true;
            }
            reader.Error(ContentReader::Concat({"\"", value.get<std::string>(), "\" is not a value of ", names->name}));
            return false;
        }
        reader.Expected("an enumeration value (name or number)", value);
        return false;
    }
};

namespace Detail {
// Reads N floats from [a, b, ...] or {"x": a, "y": b, ...}.
bool ReadFloats(const ContentValue& value, float* out, int count, ContentReader& reader);
}  // namespace Detail

template <>
struct ContentField<Vector2> {
    static bool Read(const ContentValue& value, Vector2& out, ContentReader& reader) {
        float v[2];
        if (!Detail::ReadFloats(value, v, 2, reader)) return false;
        out = Vector2(v[0], v[1]);
        return true;
    }
};

template <>
struct ContentField<Vector3> {
    static bool Read(const ContentValue& value, Vector3& out, ContentReader& reader) {
        float v[3];
        if (!Detail::ReadFloats(value, v, 3, reader)) return false;
        out = Vector3(v[0], v[1], v[2]);
        return true;
    }
};

// Vector4 and Color are the same type: colours also take "#RRGGBB(AA)" and [r, g, b].
template <>
struct ContentField<Vector4> {
    static bool Read(const ContentValue& value, Vector4& out, ContentReader& reader);
};

template <>
struct ContentField<Quaternion> {
    static bool Read(const ContentValue& value, Quaternion& out, ContentReader& reader);
};

template <typename T>
struct ContentField<std::vector<T>> {
    static bool Read(const ContentValue& value, std::vector<T>& out, ContentReader& reader) {
        if (!value.is_array()) {
            reader.Expected("a list [ ... ]", value);
            return false;
        }
        std::vector<T> items;
        items.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            ContentReader::Scope scope = reader.EnterIndex(i);
            T item{};
            if (ContentField<T>::Read(value[i], item, reader)) items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
};

template <typename T>
struct ContentField<Ref<T>> {
    static bool Read(const ContentValue& value, Ref<T>& out, ContentReader& reader) {
        if (value.is_null()) {
            out.Reset();
            return true;
        }
        if (!value.is_object() || !value.contains("ref")) {
            reader.Expected("a reference {\"ref\": id}", value);
            return false;
        }
        GameObject* object = reader.ResolveObject(value["ref"]);
        if (!object) return false;
        const auto component = value.find("component");
        if constexpr (std::is_same_v<T, GameObject>) {
            if (component != value.end()) {
                reader.Error("a GameObject reference takes no \"component\"");
                return false;
            }
            out = Ref<T>(object);
            return true;
        } else if constexpr (std::is_same_v<T, Transform>) {
            if (component != value.end() && *component != "Transform") {
                reader.Error("a Transform reference takes \"component\": \"Transform\" or none");
                return false;
            }
            out = Ref<T>(&object->GetTransform());
            return true;
        } else {
            T* target = nullptr;
            if (component != value.end()) {
                if (!component->is_string()) {
                    reader.Expected("a component type name", *component);
                    return false;
                }
                Component* found = reader.ResolveComponent(*object, component->template get<std::string>());
                if (!found) return false;
                target = dynamic_cast<T*>(found);
                if (!target) {
                    reader.Error(
                        ContentReader::Concat({"component ", component->template get<std::string>(), " of object \"",
                                               object->Name(), "\" does not fit this field"}));
                    return false;
                }
            } else {
                target = object->GetComponent<T>();
                if (!target) {
                    reader.Error(ContentReader::Concat(
                        {"object \"", object->Name(), "\" has no component of this field's type"}));
                    return false;
                }
            }
            out = Ref<T>(target);
            return true;
        }
    }
};

namespace Detail {
// The path of {"resource": "Path"}, or nullopt (logged).
std::optional<std::string> ResourcePath(const ContentValue& value, ContentReader& reader);
}  // namespace Detail

template <>
struct ContentField<TemplateRef> {
    static bool Read(const ContentValue& value, TemplateRef& out, ContentReader& reader);
};

template <typename T>
struct ContentField<std::shared_ptr<T>> {
    static bool Read(const ContentValue& value, std::shared_ptr<T>& out, ContentReader& reader) {
        if (value.is_null()) {
            out.reset();
            return true;
        }
        const std::optional<std::string> path = Detail::ResourcePath(value, reader);
        if (!path) return false;
        std::shared_ptr<T> asset = reader.Library().template Load<T>(*path);
        if (!asset) {
            reader.Error(ContentReader::Concat({"missing resource \"", *path, "\""}));
            return false;
        }
        out = std::move(asset);
        return true;
    }
};

}  // namespace Engine
