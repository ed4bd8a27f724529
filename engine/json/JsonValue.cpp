#include "engine/json/JsonValue.h"

namespace Engine::Json {

std::ptrdiff_t Object::IndexOf(std::string_view key) const {
    if (m_members.size() < kIndexThreshold) {
        for (std::size_t i = 0; i < m_members.size(); ++i) {
            if (m_members[i].first == key) return static_cast<std::ptrdiff_t>(i);
        }
        return -1;
    }
    if (!m_indexValid) RebuildIndex();
    const auto found = m_index.find(std::string(key));
    return found == m_index.end() ? -1 : static_cast<std::ptrdiff_t>(found->second);
}

void Object::RebuildIndex() const {
    m_index.clear();
    m_index.reserve(m_members.size());
    for (std::size_t i = 0; i < m_members.size(); ++i) m_index.emplace(m_members[i].first, i);
    m_indexValid = true;
}

const Value* Object::Find(std::string_view key) const {
    const std::ptrdiff_t index = IndexOf(key);
    return index < 0 ? nullptr : &m_members[static_cast<std::size_t>(index)].second;
}

Value* Object::Find(std::string_view key) {
    const std::ptrdiff_t index = IndexOf(key);
    return index < 0 ? nullptr : &m_members[static_cast<std::size_t>(index)].second;
}

Value& Object::Set(std::string key, Value value) {
    if (Value* existing = Find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    if (m_indexValid) m_index.emplace(key, m_members.size());
    m_members.emplace_back(std::move(key), std::move(value));
    return m_members.back().second;
}

Value& Object::operator[](std::string_view key) {
    if (Value* existing = Find(key)) return *existing;
    return Set(std::string(key), Value());
}

bool Object::Erase(std::string_view key) {
    const std::ptrdiff_t index = IndexOf(key);
    if (index < 0) return false;
    m_members.erase(m_members.begin() + index);
    m_indexValid = false;
    m_index.clear();
    return true;
}

bool Object::operator==(const Object& other) const {
    if (m_members.size() != other.m_members.size()) return false;
    for (const Member& member : m_members) {
        const Value* theirs = other.Find(member.first);
        if (!theirs || !(*theirs == member.second)) return false;
    }
    return true;
}

double Value::NumberAsDouble() const {
    switch (GetKind()) {
        case Kind::Int:
            return *Get<std::int32_t>();
        case Kind::Long:
            return static_cast<double>(*Get<std::int64_t>());
        case Kind::Float:
            return *Get<float>();
        default:
            return 0.0;
    }
}

}  // namespace Engine::Json
