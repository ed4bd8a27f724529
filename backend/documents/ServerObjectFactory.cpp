/*
 * Keeps one process-wide list of document types and builds instances from their names. Register
 * appends an entry and indexes its name; the creating and querying calls then go through Find,
 * while GetObjectType works backwards from a C++ type by scanning the list. Registration has to
 * come before creation, since an unknown name gives null.
 */
#include "backend/documents/ServerObjectFactory.h"

#include <cassert>
#include <map>
#include <vector>

namespace ZBServer::Server {
namespace {

struct Registration {
    std::string name;
    ServerObjectFactory::Constructor constructor;
    ServerObjectFactory::SharedConstructor sharedConstructor;
    ServerObjectType type;
};

// Registrations in order, so the first name of a type is found first.
struct Registry {
    std::vector<Registration> entries;
    // Maps a name to its position in entries. std::less<> allows lookup by string_view without
    // building a string.
    std::map<std::string, std::size_t, std::less<>> byName;
};

// Built on the first call, so it exists however early a registration runs.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

const Registration* Find(std::string_view objectType) {
    const Registry& registry = TheRegistry();
    const auto found = registry.byName.find(objectType);
    // The pointer leads into a vector, so a later Register may invalidate it; use it at once.
    return found == registry.byName.end() ? nullptr : &registry.entries[found->second];
}

}  // namespace

bool ServerObjectFactory::Register(const std::string& objectType, Constructor constructor,
                                   SharedConstructor sharedConstructor, ServerObjectType type) {
    assert(!objectType.empty() && "RegisterType: a document type needs a name");
    Registry& registry = TheRegistry();
    if (registry.byName.contains(objectType)) return false;
    // The size before push_back is the new entry's position: with two entries stored, the third is
    // indexed as 2. Swapping these two lines would index it one too far.
    registry.byName.emplace(objectType, registry.entries.size());
    registry.entries.push_back(Registration{objectType, std::move(constructor), std::move(sharedConstructor), type});
    return true;
}

std::unique_ptr<Requests::ServerObjectBase> ServerObjectFactory::CreateInstance(std::string_view objectType) {
    const Registration* registration = Find(objectType);
    return registration ? registration->constructor() : nullptr;
}

std::shared_ptr<Requests::ServerObjectBase> ServerObjectFactory::CreateShared(std::string_view objectType) {
    const Registration* registration = Find(objectType);
    return registration ? registration->sharedConstructor() : nullptr;
}

std::optional<std::string> ServerObjectFactory::GetObjectType(std::type_index type) {
    // Compares exact types, so a class derived from a registered one is not found through its
    // base.
    for (const Registration& registration : TheRegistry().entries) {
        if (registration.type.Type() == type) return registration.name;
    }
    return std::nullopt;
}

std::optional<ServerObjectType> ServerObjectFactory::GetType(std::string_view objectType) {
    const Registration* registration = Find(objectType);
    if (!registration) return std::nullopt;
    return registration->type;
}

bool ServerObjectFactory::IsRegistered(std::string_view objectType) {
    return Find(objectType) != nullptr;
}

}  // namespace ZBServer::Server
