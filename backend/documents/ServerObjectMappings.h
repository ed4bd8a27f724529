#pragma once
// The registry of field bindings: for every concrete server object type, its JSON
// keys in binding order, each with the bound field and whether it is uploaded.
// Types enter on first use and never leave. Main thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ZBServer::Server {

class FieldBinding;

struct MapObject {
    std::shared_ptr<const FieldBinding> field;
    bool uploadable = false;
};

// One type's keys in binding order.
class TypeMappings {
public:
    using Entry = std::pair<std::string, MapObject>;

    const MapObject* Find(std::string_view key) const;
    // False (and nothing changes) when the key is bound already.
    bool Add(std::string key, MapObject mapping);

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    std::size_t Size() const { return m_entries.size(); }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, std::size_t> m_index;
};

class ServerObjectMappings {
public:
    // Enters `type`; true when it was not known before.
    static bool CreateNewType(std::type_index type);
    // Binds `key` for `type` unless the key is bound already (the first binding wins).
    static void AddMapping(std::type_index type, std::string key, std::shared_ptr<const FieldBinding> field,
                           bool uploadable);
    // The bound field, or null.
    static const FieldBinding* GetValue(std::type_index type, std::string_view key);
    static bool GetUploadable(std::type_index type, std::string_view key);
    // The type's keys, or null for a type never used.
    static const TypeMappings* GetKeys(std::type_index type);
};

}  // namespace ZBServer::Server
