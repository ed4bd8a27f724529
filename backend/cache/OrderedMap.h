#pragma once
// A map from text keys that iterates in insertion order; replacing a value keeps its
// place. The cache's documents and stored answers live in these, so searches and
// snapshots see them in the order they arrived.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace ZBServer::Server {

template <typename V>
class OrderedMap {
public:
    V* Find(std::string_view key) {
        const auto found = m_entries.find(key);
        return found == m_entries.end() ? nullptr : &found->second.value;
    }
    const V* Find(std::string_view key) const {
        const auto found = m_entries.find(key);
        return found == m_entries.end() ? nullptr : &found->second.value;
    }
    bool Contains(std::string_view key) const { return m_entries.find(key) != m_entries.end(); }

    void Set(std::string_view key, V value) {
        const auto found = m_entries.find(key);
        if (found != m_entries.end()) {
            found->second.value = std::move(value);
            return;
        }
        const std::uint64_t sequence = m_next++;
        const auto inserted = m_entries.emplace(std::string(key), Entry{std::move(value), sequence}).first;
        m_order.emplace(sequence, &*inserted);
    }

    bool Erase(std::string_view key) {
        const auto found = m_entries.find(key);
        if (found == m_entries.end()) return false;
        m_order.erase(found->second.sequence);
        m_entries.erase(found);
        return true;
    }

    // Removes every entry for which `predicate(key, value)` holds.
    template <typename Predicate>
    void EraseIf(Predicate predicate) {
        for (auto it = m_order.begin(); it != m_order.end();) {
            const auto& [key, entry] = *it->second;
            if (predicate(key, entry.value)) {
                m_entries.erase(m_entries.find(key));
                it = m_order.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Calls `visit(key, value)` in insertion order. The map must not change meanwhile.
    template <typename Visitor>
    void ForEach(Visitor visit) const {
        for (const auto& [sequence, entry] : m_order) visit(entry->first, std::as_const(entry->second.value));
    }
    template <typename Visitor>
    void ForEach(Visitor visit) {
        for (const auto& [sequence, entry] : m_order) visit(entry->first, entry->second.value);
    }

    std::size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    void Clear() {
        m_entries.clear();
        m_order.clear();
    }

private:
    struct Entry {
        V value;
        std::uint64_t sequence;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    using Entries = std::unordered_map<std::string, Entry, Hash, std::equal_to<>>;
    Entries m_entries;
    // Points into m_entries, whose nodes stay put when it rehashes.
    std::map<std::uint64_t, typename Entries::value_type*> m_order;
    std::uint64_t m_next = 0;
};

}  // namespace ZBServer::Server
