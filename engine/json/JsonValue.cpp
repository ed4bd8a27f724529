/*
 * Finds, adds and removes the members of a JSON object, compares objects and turns number values
 * into doubles. Lookups go through IndexOf, which scans a small object and probes a hash table of
 * member positions for a larger one. The first lookup that needs the table builds it, Set extends
 * it while it has room, and Erase drops it. Even a const lookup can write the table, so threads
 * sharing an object must lock to read it.
 */
#include "engine/json/JsonValue.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace Engine::Json {

namespace {
std::size_t HashKey(std::string_view key) {
    return std::hash<std::string_view>{}(key);
}
}  // namespace

std::ptrdiff_t Object::IndexOf(std::string_view key) const {
    if (m_members.size() < kIndexThreshold) {
        for (std::size_t i = 0; i < m_members.size(); ++i) {
            if (m_members[i].first == key) return static_cast<std::ptrdiff_t>(i);
        }
        return -1;
    }
    if (!m_indexValid) RebuildIndex();
    const std::size_t mask = m_index.size() - 1;
    // The table size is a power of two, so the mask wraps the slot around. At least half the slots
    // are empty, which ends the loop for a missing key.
    for (std::size_t slot = HashKey(key) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = m_index[slot];
        if (entry == 0) return -1;
        if (m_members[entry - 1].first == key) return static_cast<std::ptrdiff_t>(entry - 1);
    }
}

bool Object::IndexMember(std::size_t position) const {
    // The new member is already counted: with 64 slots the 32nd is refused, as 33 * 2 is more than
    // 64.
    if ((m_members.size() + 1) * 2 > m_index.size()) return false;
    const std::string_view key = m_members[position].first;
    const std::size_t mask = m_index.size() - 1;
    for (std::size_t slot = HashKey(key) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = m_index[slot];
        if (entry == 0) {
            m_index[slot] = static_cast<std::uint32_t>(position + 1);
            return true;
        }
        if (m_members[entry - 1].first == key) return true;  // the first member of a key is the one found
    }
}

void Object::RebuildIndex() const {
    // 12 members ask for 48 slots and get 64, which leaves room for later calls of Set.
    m_index.assign(std::bit_ceil(std::max<std::size_t>(32, m_members.size() * 4)), 0);
    for (std::size_t i = 0; i < m_members.size(); ++i) IndexMember(i);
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

// The returned reference holds only until another member is added or erased, since the vector may
// move its elements.
Value& Object::Set(std::string key, Value value) {
    if (Value* existing = Find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    m_members.emplace_back(std::move(key), std::move(value));
    if (m_indexValid && !IndexMember(m_members.size() - 1)) m_indexValid = false;  // rebuilt larger when next needed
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
    // Later members have moved down one place, so their stored positions are stale.
    m_indexValid = false;
    m_index.clear();
    return true;
}

// Member order does not matter. With equal sizes and the unique keys Set keeps, checking one
// direction is enough.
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
            // Rounds beyond 2^53: 9007199254740993 becomes 9007199254740992.
            return static_cast<double>(*Get<std::int64_t>());
        case Kind::Float:
            return *Get<float>();
        default:
            return 0.0;
    }
}

}  // namespace Engine::Json
