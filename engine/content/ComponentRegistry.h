#pragma once
// The registry of types that content files can name: components (by "type"), plain
// records (nested fields and configuration assets) and enumerations (by value name).
// Each type registers once with its type name and its field bindings: the name in the
// file and the member it fills.
//
//   Engine::RegisterComponent<OffsetControl>("OffsetControl")
//       .Field("m_deadZone", &OffsetControl::m_deadZone)
//       .Field("m_target", &OffsetControl::m_target);          // Ref<Transform>
//   Engine::RegisterRecord<PlayerControlSettings>("PlayerControlSettings")
//       .Field("movementSpeed", &PlayerControlSettings::movementSpeed);
//   Engine::RegisterEnum<StageType>("StageType", {{"BABY", StageType::BABY}, ...});
//
// A number field may carry the range of values it accepts:
//       .Field("movementSpeed", &PlayerControlSettings::movementSpeed, Engine::Range(1.0f, 100.0f));
//
// Field kinds are those ContentField<T> knows (ContentField.h): bool, integers, float,
// string, enums, vectors, quaternions (Euler degrees), colours, lists of these, nested
// records, Ref<GameObject>/Ref<T>, TemplateRef, std::shared_ptr<Asset> and lists of
// references. Private members are bound from inside the class (a static registration
// function of the type, say).
//
// Registration is explicit, not done by static initialisers: the linker drops unused
// object files of static libraries, and with them their initialisers. Each module
// offers one function that registers its types (e.g. ZBGameplay::RegisterGameTypes())
// and the app and tests call it before loading content. Registering the same type
// under the same name again does nothing, so those functions may run many times; a
// name taken by another type (or a type under a second name) is a programming error:
// asserted, and logged and ignored in every build.

#include <cassert>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/content/ContentValue.h"
#include "engine/scene/GameObject.h"

namespace Engine {

class Component;
class ContentReader;
class GameObject;

template <typename T>
struct ContentField;

struct FieldBinding {
    std::string name;
    // Reads `value` into the field of the object at `object` (a pointer to the bound type).
    std::function<void(void* object, const ContentValue& value, ContentReader& reader)> read;
};

struct ContentType {
    std::string name;
    std::type_index type;
    bool isComponent = false;
    std::vector<FieldBinding> fields;
    // Components: add one to an object, view one as the bound type, find one on an object.
    std::function<Component&(GameObject&)> addTo;
    std::function<void*(Component&)> asBound;
    std::function<Component*(const GameObject&)> findOn;
    // Records: a new default-constructed value.
    std::function<std::shared_ptr<void>()> create;

    const FieldBinding* FindField(std::string_view fieldName) const;
};

struct EnumType {
    std::string name;
    std::vector<std::pair<std::string, long long>> values;
    const long long* Find(std::string_view valueName) const;
    bool Contains(long long value) const;
};

// The values a number field accepts, both ends included.
template <typename Member>
struct FieldRange {
    Member lowest;
    Member highest;
};
template <typename Member>
FieldRange<Member> Range(Member lowest, Member highest) {
    return {lowest, highest};
}

namespace Detail {
// Logs "<value> is outside <lowest> to <highest> - keeping <kept>".
void ReportOutOfRange(ContentReader& reader, float value, float lowest, float highest, float kept);
void ReportOutOfRange(ContentReader& reader, double value, double lowest, double highest, double kept);
void ReportOutOfRange(ContentReader& reader, long long value, long long lowest, long long highest, long long kept);
void ReportOutOfRange(ContentReader& reader, unsigned long long value, unsigned long long lowest,
                      unsigned long long highest, unsigned long long kept);
template <typename N>
auto RangeNumber(N number) {
    if constexpr (std::is_floating_point_v<N>) {
        return number;
    } else if constexpr (std::is_signed_v<N>) {
        return static_cast<long long>(number);
    } else {
        return static_cast<unsigned long long>(number);
    }
}
}  // namespace Detail

template <typename T>
class ContentTypeBuilder {
public:
    explicit ContentTypeBuilder(ContentType* type) : m_type(type) {}

    // Binds a member of T (or of a base of T) to a field name.
    template <typename Member, typename Owner>
    requires std::is_base_of_v<Owner, T> ContentTypeBuilder& Field(std::string name, Member Owner::*member) {
        if (!m_type) return *this;
        assert(!m_type->FindField(name) && "ContentTypeBuilder::Field: field name bound twice");
        m_type->fields.push_back(
            {std::move(name), [member](void* object, const ContentValue& value, ContentReader& reader) {
                 Member& target = static_cast<Owner&>(*static_cast<T*>(object)).*member;
                 ContentField<Member>::Read(value, target, reader);
             }});
        return *this;
    }

    // Binds a number member whose value must lie in `range`: a value outside it is
    // logged and the member keeps the value it had (the type's default). For values
    // that would make the game impossible, or break the arithmetic done on them.
    template <typename Member, typename Owner>
    requires(std::is_base_of_v<Owner, T>&& std::is_arithmetic_v<Member> &&
             !std::is_same_v<Member, bool>) ContentTypeBuilder& Field(std::string name, Member Owner::*member,
                                                                      FieldRange<Member> range) {
        if (!m_type) return *this;
        assert(!m_type->FindField(name) && "ContentTypeBuilder::Field: field name bound twice");
        assert(range.lowest <= range.highest && "ContentTypeBuilder::Field: an empty range");
        m_type->fields.push_back(
            {std::move(name), [member, range](void* object, const ContentValue& value, ContentReader& reader) {
                 Member& target = static_cast<Owner&>(*static_cast<T*>(object)).*member;
                 Member read = target;
                 if (!ContentField<Member>::Read(value, read, reader)) return;
                 if (read < range.lowest || read > range.highest) {
                     Detail::ReportOutOfRange(reader, Detail::RangeNumber(read), Detail::RangeNumber(range.lowest),
                                              Detail::RangeNumber(range.highest), Detail::RangeNumber(target));
                     return;
                 }
                 target = read;
             }});
        return *this;
    }

    // Takes over every field of a registered base type.
    template <typename Base>
    requires std::is_base_of_v<Base, T> ContentTypeBuilder& Inherit();

private:
    ContentType* m_type;  // null when the type was registered before
};

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    template <typename T>
    ContentTypeBuilder<T> Register(std::string name);
    template <typename T>
    ContentTypeBuilder<T> RegisterRecord(std::string name);
    template <typename E>
    void RegisterEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values);

    const ContentType* Find(std::string_view name) const;
    const ContentType* Find(std::type_index type) const;
    const EnumType* FindEnum(std::type_index type) const;

private:
    ContentType* Add(ContentType type);
    void AddEnum(std::type_index type, EnumType values);

    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<ContentType>> m_types;
    // The same types by name and by C++ type: building content looks a type up per component.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, const ContentType*, NameHash, std::equal_to<>> m_byName;
    std::unordered_map<std::type_index, const ContentType*> m_byType;
    std::vector<std::pair<std::type_index, std::unique_ptr<EnumType>>> m_enums;
};

template <typename T>
ContentTypeBuilder<T> ComponentRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "Register<T>: T must derive from Engine::Component");
    static_assert(std::is_default_constructible_v<T>, "Register<T>: content builds components with T()");
    ContentType type{std::move(name), std::type_index(typeid(T))};
    type.isComponent = true;
    type.addTo = [](GameObject& object) -> Component& { return object.AddComponent<T>(); };
    type.asBound = [](Component& component) -> void* { return static_cast<T*>(&component); };
    type.findOn = [](const GameObject& object) -> Component* { return object.GetComponent<T>(); };
    return ContentTypeBuilder<T>(Add(std::move(type)));
}

template <typename T>
ContentTypeBuilder<T> ComponentRegistry::RegisterRecord(std::string name) {
    static_assert(std::is_class_v<T> && !std::is_base_of_v<Component, T>,
                  "RegisterRecord<T>: T must be a plain class (components use Register)");
    static_assert(std::is_default_constructible_v<T>, "RegisterRecord<T>: content builds records with T()");
    ContentType type{std::move(name), std::type_index(typeid(T))};
    type.create = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    return ContentTypeBuilder<T>(Add(std::move(type)));
}

template <typename E>
void ComponentRegistry::RegisterEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    static_assert(std::is_enum_v<E>, "RegisterEnum<E>: E must be an enumeration");
    EnumType type{std::move(name), {}};
    for (const auto& [valueName, value] : values) type.values.emplace_back(valueName, static_cast<long long>(value));
    AddEnum(std::type_index(typeid(E)), std::move(type));
}

template <typename T>
ContentTypeBuilder<T> RegisterComponent(std::string name) {
    return ComponentRegistry::Instance().Register<T>(std::move(name));
}
template <typename T>
ContentTypeBuilder<T> RegisterRecord(std::string name) {
    return ComponentRegistry::Instance().RegisterRecord<T>(std::move(name));
}
template <typename E>
void RegisterEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    ComponentRegistry::Instance().RegisterEnum<E>(std::move(name), values);
}

template <typename T>
template <typename Base>
requires std::is_base_of_v<Base, T> ContentTypeBuilder<T>
&ContentTypeBuilder<T>::Inherit() {
    if (!m_type) return *this;
    const ContentType* base = ComponentRegistry::Instance().Find(std::type_index(typeid(Base)));
    assert(base && "ContentTypeBuilder::Inherit: register the base type first");
    if (!base) return *this;
    for (const FieldBinding& field : base->fields) {
        m_type->fields.push_back(
            {field.name, [read = field.read](void* object, const ContentValue& value, ContentReader& reader) {
                 read(static_cast<Base*>(static_cast<T*>(object)), value, reader);
             }});
    }
    return *this;
}

}  // namespace Engine

// The field readers the bindings above use.
#include "engine/content/ContentField.h"
