#pragma once
// Named values of one kind on a material ("_EmissionColor", "_Glossiness"), kept in
// the order they were first set so listings and content round trips are stable.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

template <typename T>
class MaterialPropertyTable {
public:
    using Entry = std::pair<std::string, T>;

    const T* Find(std::string_view name) const {
        const auto found =
            std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) { return entry.first == name; });
        return found == m_entries.end() ? nullptr : &found->second;
    }
    void Set(std::string_view name, const T& value) {
        for (Entry& entry : m_entries) {
            if (entry.first == name) {
                entry.second = value;
                return;
            }
        }
        m_entries.emplace_back(std::string(name), value);
    }
    bool Remove(std::string_view name) {
        return std::erase_if(m_entries, [&](const Entry& entry) { return entry.first == name; }) > 0;
    }
    const std::vector<Entry>& Entries() const { return m_entries; }
    bool Empty() const { return m_entries.empty(); }

    friend bool operator==(const MaterialPropertyTable&, const MaterialPropertyTable&) = default;

private:
    std::vector<Entry> m_entries;
};

}  // namespace Engine
