#pragma once
// A server object type as a value: matches instances of the type and of every type
// derived from it, and can be saved by its factory name and found again.

#include <string>
#include <typeindex>

#include "backend/documents/ServerObjectBase.h"

namespace ZBServer::Server {

class ServerObjectType {
public:
    // Matches every server object.
    ServerObjectType() = default;

    template <typename T>
    static ServerObjectType Of() {
        static_assert(std::is_base_of_v<Requests::ServerObjectBase, T>, "not a server object type");
        return ServerObjectType(std::type_index(typeid(T)), [](const Requests::ServerObjectBase& object) {
            return dynamic_cast<const T*>(&object) != nullptr;
        });
    }

    bool Matches(const Requests::ServerObjectBase& object) const { return m_matches(object); }
    std::type_index Type() const { return m_type; }
    bool operator==(const ServerObjectType& other) const { return m_type == other.m_type; }

private:
    using Matcher = bool (*)(const Requests::ServerObjectBase&);
    ServerObjectType(std::type_index type, Matcher matches) : m_type(type), m_matches(matches) {}

    std::type_index m_type = typeid(Requests::ServerObjectBase);
    Matcher m_matches = [](const Requests::ServerObjectBase&) { return true; };
};

}  // namespace ZBServer::Server
