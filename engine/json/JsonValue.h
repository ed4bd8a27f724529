#pragma once
// A JSON value tree that keeps the kinds our stored formats distinguish: 32-bit and
// 64-bit integers and 32-bit floats are different values, and object members keep
// their insertion order. Used where the exact bytes of a text matter (save buckets,
// backend documents, cache files); content files use nlohmann::json.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine::Json {

class Value;
using Array = std::vector<Value>;

// Members in insertion order; setting an existing key replaces its value in place.
class Object {
public:
    using Member = std::pair<std::string, Value>;

    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    Value& Set(std::string key, Value value);
    // Inserts null when the key is missing.
    Value& operator[](std::string_view key);
    bool Erase(std::string_view key);
    void Clear();
    // Room for `count` members without growing, for a caller that knows how many come.
    void Reserve(std::size_t count);

    std::size_t Size() const;
    bool Empty() const;
    auto begin() const { return m_members.begin(); }
    auto end() const { return m_members.end(); }
    auto begin() { return m_members.begin(); }
    auto end() { return m_members.end(); }

    bool operator==(const Object& other) const;

private:
    // Large objects get a key index so parsing and lookups stay linear overall.
    static constexpr std::size_t kIndexThreshold = 12;
    std::ptrdiff_t IndexOf(std::string_view key) const;
    void RebuildIndex() const;
    // Enters member `position` in the index; false when the index is full.
    bool IndexMember(std::size_t position) const;

    std::vector<Member> m_members;
    // An open-addressing table over the members, without copies of their keys: each
    // slot is 0 (empty) or a member's position + 1; never more than half full.
    mutable std::vector<std::uint32_t> m_index;
    mutable bool m_indexValid = false;
};

enum class Kind { Null, Bool, Int, Long, Float, String, Array, Object };

class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool value) : m_value(value) {}
    Value(std::int32_t value) : m_value(value) {}
    Value(std::int64_t value) : m_value(value) {}
    Value(float value) : m_value(value) {}
    Value(std::string value) : m_value(std::move(value)) {}
    Value(std::string_view value) : m_value(std::string(value)) {}
    Value(const char* value) : m_value(std::string(value)) {}
    Value(Array value) : m_value(std::move(value)) {}
    Value(Object value) : m_value(std::move(value)) {}
    // Other arithmetic types must pick a kind explicitly.
    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, std::int32_t> &&
             !std::is_same_v<T, std::int64_t> && !std::is_same_v<T, float>) Value(T)
    = delete;

    Kind GetKind() const { return static_cast<Kind>(m_value.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsNumber() const { return GetKind() == Kind::Int || GetKind() == Kind::Long || GetKind() == Kind::Float; }

    // The stored alternative, or null when the value is of another kind.
    template <typename T>
    const T* Get() const {
        return std::get_if<T>(&m_value);
    }
    template <typename T>
    T* Get() {
        return std::get_if<T>(&m_value);
    }

    const std::string* AsString() const { return Get<std::string>(); }
    const Object* AsObject() const { return Get<Object>(); }
    Object* AsObject() { return Get<Object>(); }
    const Array* AsArray() const { return Get<Array>(); }
    Array* AsArray() { return Get<Array>(); }
    // Any number as a double (0 for non-numbers).
    double NumberAsDouble() const;

    bool operator==(const Value& other) const { return m_value == other.m_value; }

private:
    std::variant<std::nullptr_t, bool, std::int32_t, std::int64_t, float, std::string, Array, Object> m_value;
};

// Defined here, where Value is complete: these instantiate the member vector's
// functions, which clang does at once inside the class.
inline void Object::Reserve(std::size_t count) {
    m_members.reserve(count);
}

inline std::size_t Object::Size() const {
    return m_members.size();
}
inline bool Object::Empty() const {
    return m_members.empty();
}
inline void Object::Clear() {
    m_members.clear();
    m_index.clear();
    m_indexValid = false;
}

}  // namespace Engine::Json
