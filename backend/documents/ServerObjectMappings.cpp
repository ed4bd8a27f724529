/*
 * Stores, for each C++ type, its JSON keys with their bound fields, and answers lookups by type
 * and key. A type is entered with CreateNewType, then filled through AddMapping; GetValue and
 * GetUploadable both go through GetKeys and TypeMappings::Find. Each TypeMappings pairs a vector,
 * which keeps binding order for iteration, with a hash index into it for lookup.
 */
#include "backend/documents/ServerObjectMappings.h"

#include <cassert>

#include "backend/documents/FieldBinding.h"

namespace ZBServer::Server {
namespace {

// Mappings are held by pointer so a type's entry stays put while nested types are
// entered during its own registration.
std::unordered_map<std::type_index, std::unique_ptr<TypeMappings>>& Registry() {
    static std::unordered_map<std::type_index, std::unique_ptr<TypeMappings>> registry;
    return registry;
}

}  // namespace

// The result points into the entries vector, so a later Add to the same type may invalidate it.
const MapObject* TypeMappings::Find(std::string_view key) const {
    const auto found = m_index.find(std::string(key));
    return found == m_index.end() ? nullptr : &m_entries[found->second].second;
}

bool TypeMappings::Add(std::string key, MapObject mapping) {
    if (m_index.contains(key)) return false;
    // The index copies the key and takes the current size as its position; only then may the key
    // be moved into the entry. With five header keys bound, the next key gets position 5.
    m_index.emplace(key, m_entries.size());
    m_entries.emplace_back(std::move(key), std::move(mapping));
    return true;
}

bool ServerObjectMappings::CreateNewType(std::type_index type) {
    // Looked up first: the new entry's mappings would be made (and freed) on every call.
    auto& registry = Registry();
    if (registry.contains(type)) return false;
    registry.emplace(type, std::make_unique<TypeMappings>());
    return true;
}

void ServerObjectMappings::AddMapping(std::type_index type, std::string key, std::shared_ptr<const FieldBinding> field,
                                      bool uploadable) {
    auto found = Registry().find(type);
    assert(found != Registry().end() && "AddMapping: the type must be entered with CreateNewType first");
    assert(field && "AddMapping: a binding needs a field");
    // The result of Add is dropped, so a derived type that binds "object_id" again silently keeps
    // the header's binding.
    found->second->Add(std::move(key), MapObject{std::move(field), uploadable});
}

const FieldBinding* ServerObjectMappings::GetValue(std::type_index type, std::string_view key) {
    const TypeMappings* mappings = GetKeys(type);
    const MapObject* mapping = mappings ? mappings->Find(key) : nullptr;
    return mapping ? mapping->field.get() : nullptr;
}

bool ServerObjectMappings::GetUploadable(std::type_index type, std::string_view key) {
    const TypeMappings* mappings = GetKeys(type);
    const MapObject* mapping = mappings ? mappings->Find(key) : nullptr;
    // An unknown type or key counts as not uploadable.
    return mapping && mapping->uploadable;
}

const TypeMappings* ServerObjectMappings::GetKeys(std::type_index type) {
    const auto found = Registry().find(type);
    return found == Registry().end() ? nullptr : found->second.get();
}

}  // namespace ZBServer::Server
