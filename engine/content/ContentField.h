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
//
// This header sees ContentValue only as a forward declaration: the readers below hand
// every look into a value to the Detail functions of ContentField.cpp, so a file that
// registers types does not compile the JSON library. A module's own specialisation is
// declared in its header through ContentFieldFwd.h (Read declared, not defined) and
// defined in its .cpp, which includes <nlohmann/json.hpp>.

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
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

class Component;

namespace Detail {

// A whole number read for an integer field of any width: `negative` picks the member
// that holds it.
struct WholeNumber {
    bool negative = false;
    std::int64_t signedValue = 0;
    std::uint64_t unsignedValue = 0;
};
// A whole number in [minimum, maximum] (3.0 is fine, 3.5 is not); logged when not.
bool ReadWholeNumber(const ContentValue& value, std::int64_t minimum, std::uint64_t maximum, WholeNumber& out,
                     ContentReader& reader);
// A number of at most `largest` in size (a float's range for a float field), or false
// (logged).
bool ReadNumber(const ContentValue& value, double& out, double largest, ContentReader& reader);
// An enumeration value of the registered enum `type`: a value name, or the number of a
// named value (in the underlying type's range).
bool ReadEnumValue(const ContentValue& value, std::type_index type, std::int64_t minimum, std::uint64_t maximum,
                   WholeNumber& out, ContentReader& reader);
// Reads N floats from [a, b, ...] or {"x": a, "y": b, ...}.
bool ReadFloats(const ContentValue& value, float* out, int count, ContentReader& reader);

// The number of elements of a list, or nullopt (logged) when the value is not one.
std::optional<std::size_t> ListSize(const ContentValue& list, ContentReader& reader);
const ContentValue& ListElement(const ContentValue& list, std::size_t index);

bool IsNull(const ContentValue& value);

// What a reference field wants: an object, its Transform, or a component.
enum class RefKind { GameObject, Transform, Component };
// A reference {"ref": id(, "component": "Type")} resolved as far as the file can say.
// A component named in the reference is resolved by its registered name.
struct RefTarget {
    GameObject* object = nullptr;  // null for a null reference
    Component* component = nullptr;
    std::string componentName;  // as written; empty when the reference names none
};
// False (logged) when the reference cannot be resolved.
bool ReadRef(const ContentValue& value, RefKind kind, RefTarget& out, ContentReader& reader);

// The path of {"resource": "Path"}, or nullopt (logged).
std::optional<std::string> ResourcePath(const ContentValue& value, ContentReader& reader);

template <typename T>
constexpr std::int64_t Minimum() {
    return static_cast<std::int64_t>(std::numeric_limits<T>::min());
}
template <typename T>
constexpr std::uint64_t Maximum() {
    return static_cast<std::uint64_t>(std::numeric_limits<T>::max());
}
template <typename T>
T FromWhole(const WholeNumber& number) {
    return number.negative ? static_cast<T>(number.signedValue) : static_cast<T>(number.unsignedValue);
}

}  // namespace Detail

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
    static bool Read(const ContentValue& value, bool& out, ContentReader& reader);
};

template <typename T>
requires(std::integral<T> && !std::same_as<T, bool>) struct ContentField<T> {
    static bool Read(const ContentValue& value, T& out, ContentReader& reader) {
        Detail::WholeNumber number;
        if (!Detail::ReadWholeNumber(value, Detail::Minimum<T>(), Detail::Maximum<T>(), number, reader)) return false;
        out = Detail::FromWhole<T>(number);
        return true;
    }
};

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
    static bool Read(const ContentValue& value, std::string& out, ContentReader& reader);
};

template <typename E>
requires std::is_enum_v<E>
struct ContentField<E> {
    static bool Read(const ContentValue& value, E& out, ContentReader& reader) {
        using Underlying = std::underlying_type_t<E>;
        Detail::WholeNumber number;
        if (!Detail::ReadEnumValue(value, std::type_index(typeid(E)), Detail::Minimum<Underlying>(),
                                   Detail::Maximum<Underlying>(), number, reader)) {
            return false;
        }
        out = static_cast<E>(Detail::FromWhole<Underlying>(number));
        return true;
    }
};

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
        const std::optional<std::size_t> count = Detail::ListSize(value, reader);
        if (!count) return false;
        std::vector<T> items;
        items.reserve(*count);
        for (std::size_t i = 0; i < *count; ++i) {
            ContentReader::Scope scope = reader.EnterIndex(i);
            T item{};
            if (ContentField<T>::Read(Detail::ListElement(value, i), item, reader)) items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
};

template <typename T>
struct ContentField<Ref<T>> {
    static bool Read(const ContentValue& value, Ref<T>& out, ContentReader& reader) {
        constexpr Detail::RefKind kind = std::is_same_v<T, GameObject>  ? Detail::RefKind::GameObject
                                         : std::is_same_v<T, Transform> ? Detail::RefKind::Transform
                                                                        : Detail::RefKind::Component;
        Detail::RefTarget target;
        if (!Detail::ReadRef(value, kind, target, reader)) return false;
        if (!target.object) {
            out.Reset();
            return true;
        }
        if constexpr (kind == Detail::RefKind::GameObject) {
            out = Ref<T>(target.object);
            return true;
        } else if constexpr (kind == Detail::RefKind::Transform) {
            out = Ref<T>(&target.object->GetTransform());
            return true;
        } else {
            T* found = nullptr;
            if (target.component) {
                found = dynamic_cast<T*>(target.component);
                if (!found) {
                    reader.Error(ContentReader::Concat({"component ", target.componentName, " of object \"",
                                                        target.object->Name(), "\" does not fit this field"}));
                    return false;
                }
            } else {
                found = target.object->GetComponent<T>();
                if (!found) {
                    reader.Error(ContentReader::Concat(
                        {"object \"", target.object->Name(), "\" has no component of this field's type"}));
                    return false;
                }
            }
            out = Ref<T>(found);
            return true;
        }
    }
};

template <>
struct ContentField<TemplateRef> {
    static bool Read(const ContentValue& value, TemplateRef& out, ContentReader& reader);
};

template <typename T>
struct ContentField<std::shared_ptr<T>> {
    static bool Read(const ContentValue& value, std::shared_ptr<T>& out, ContentReader& reader) {
        if (Detail::IsNull(value)) {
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
