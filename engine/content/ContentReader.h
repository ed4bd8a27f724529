#pragma once
// Reads the values of one content file into objects, components and records. It knows
// where it is (file, object, component, field path), so every error it logs names the
// file and the field, and it resolves the file's {"ref": id} references.
//
// Used by ContentField<T>::Read implementations: on a value it cannot take, a reader
// logs one error line (Error/Expected) and answers false; the field keeps its value.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/ContentValue.h"

namespace Engine {

class Component;
class ContentLibrary;
class GameObject;
struct ContentType;

class ContentReader {
public:
    // Object ids of a file: id text → object. Absent for files without objects (assets).
    using IdMap = std::unordered_map<std::string, GameObject*>;

    // `file`, and the texts given to SetObject, SetComponent and EnterField, are kept as
    // views: they outlive the reader (or the scope).
    ContentReader(ContentLibrary& library, std::string_view file, const IdMap* ids);

    ContentLibrary& Library() const { return m_library; }
    std::string_view File() const { return m_file; }

    // Logs "<file>: <where>: <message>" at error level (tag "Content").
    void Error(std::string_view message) const;
    // Logs "expected <what>, got <value>".
    void Expected(std::string_view what, const ContentValue& got) const;
    std::string Location() const;

    // Where the reader is; each scope ends with its object.
    class [[nodiscard]] Scope {
    public:
        Scope(Scope&& other) noexcept : m_reader(other.m_reader) { other.m_reader = nullptr; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        friend class ContentReader;
        explicit Scope(ContentReader* reader) : m_reader(reader) {}
        ContentReader* m_reader;
    };
    Scope EnterField(std::string_view name);
    Scope EnterIndex(std::size_t index);
    void SetObject(std::string_view description) {
        m_object = description;
        m_objectDescription = nullptr;
    }
    // The object an object description makes, worded only when an error names it:
    // "object <id> "<name>"".
    void SetObject(const ContentValue& description, std::string_view name) {
        m_object = name;
        m_objectDescription = &description;
    }
    void SetComponent(std::string_view typeName) { m_component = typeName; }

    // The object with that id in this file, or null (logged: dangling id, or a reference
    // where the file has no objects).
    GameObject* ResolveObject(const ContentValue& id);
    // The first component registered as `typeName` on the object, or null (logged).
    Component* ResolveComponent(GameObject& object, std::string_view typeName);

    // Reads a JSON object of fields into a registered record of that C++ type.
    bool ReadRecord(const ContentValue& value, std::type_index type, void* record);
    // Applies every member of `fields` to a bound value (`object` points to the bound
    // type), skipping the keys in `reserved`. Unknown fields are logged.
    void ApplyFields(const ContentType& type, void* object, const ContentValue& fields,
                     const std::vector<std::string_view>& reserved = {});

    // The id text of a JSON id (integer or string), or nullopt.
    static std::optional<std::string> IdKey(const ContentValue& id);
    // A short text of a value for messages.
    static std::string Describe(const ContentValue& value);
    // "object <id> "<name>"" ("object "<name>"" without an id).
    static std::string DescribeObject(const ContentValue& description, std::string_view name);
    // Joins message pieces (clearer than chains of +, and free of a false -Wrestrict
    // that g++ 12 reports at -O3 for "literal" + temporary string).
    static std::string Concat(std::initializer_list<std::string_view> pieces);

private:
    // A field name, or an index into a list.
    static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);
    struct Segment {
        std::string_view name;
        std::size_t index;  // kNoIndex for a name
    };

    ContentLibrary& m_library;
    std::string_view m_file;
    const IdMap* m_ids;
    std::string_view m_object;
    const ContentValue* m_objectDescription = nullptr;
    std::string_view m_component;
    std::vector<Segment> m_path;
};

}  // namespace Engine
