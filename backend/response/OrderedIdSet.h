#pragma once
// A set of object ids that remembers the order in which ids were added, so "the
// first helper object of a type" means the same thing on every run.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace ZBServer::Server {

class OrderedIdSet {
public:
    // False when the id is there already.
    bool Add(const std::string& id) {
        if (!m_members.insert(id).second) return false;
        m_order.push_back(id);
        return true;
    }
    bool Contains(const std::string& id) const { return m_members.contains(id); }
    bool Remove(const std::string& id) {
        if (m_members.erase(id) == 0) return false;
        std::erase(m_order, id);
        return true;
    }
    void Clear() {
        m_members.clear();
        m_order.clear();
    }
    std::size_t Size() const { return m_order.size(); }
    bool Empty() const { return m_order.empty(); }
    const std::vector<std::string>& Ids() const { return m_order; }
    auto begin() const { return m_order.begin(); }
    auto end() const { return m_order.end(); }

private:
    std::unordered_set<std::string> m_members;
    std::vector<std::string> m_order;
};

}  // namespace ZBServer::Server
