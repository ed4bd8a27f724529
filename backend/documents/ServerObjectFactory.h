#pragma once
// The registry of document types by their backend type name ("player", "bank" ...).
// The first registration of a name wins. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "backend/documents/ServerObjectBase.h"
#include "backend/documents/ServerObjectType.h"

namespace ZBServer::Server {

class ServerObjectFactory {
public:
    using Constructor = std::function<std::unique_ptr<Requests::ServerObjectBase>()>;
    // One allocation for the instance and its count, for the many a cache file holds.
    using SharedConstructor = std::function<std::shared_ptr<Requests::ServerObjectBase>()>;

    // Registers `T` under `objectType` unless the name is taken, and builds T's
    // bindings at once so they exist before any answer arrives.
    template <typename T>
    static void RegisterType(const std::string& objectType) {
        static_assert(std::is_base_of_v<Requests::ServerObjectBase, T>, "only server objects can be registered");
        if (!Register(
                objectType, [] { return std::make_unique<T>(); }, [] { return std::make_shared<T>(); },
                ServerObjectType::Of<T>()))
            return;
        T instance;
        instance.Mappings();
    }

    // A new default-constructed instance, or null for an unknown name.
    static std::unique_ptr<Requests::ServerObjectBase> CreateInstance(std::string_view objectType);
    static std::shared_ptr<Requests::ServerObjectBase> CreateShared(std::string_view objectType);
    // The name `type` was first registered under, or nothing.
    static std::optional<std::string> GetObjectType(std::type_index type);
    // The name the object's own (most derived) type was registered under, or nothing.
    static std::optional<std::string> GetObjectType(const Requests::ServerObjectBase& object) {
        return GetObjectType(std::type_index(typeid(object)));
    }
    // The type registered under `objectType`, or nothing.
    static std::optional<ServerObjectType> GetType(std::string_view objectType);
    static bool IsRegistered(std::string_view objectType);

private:
    static bool Register(const std::string& objectType, Constructor constructor, SharedConstructor sharedConstructor,
                         ServerObjectType type);
};

}  // namespace ZBServer::Server
