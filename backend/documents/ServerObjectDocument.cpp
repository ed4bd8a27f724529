/*
 * Binds the five header fields, parses them apart from a document's body, and decides whether a
 * copy may replace the cached one. Derived types call AddMappings from here before adding their
 * own keys, so the header leads the binding order. ParseResponePartial and PartialKeys share one
 * key list and so agree on what a partial parse covers.
 */
#include "backend/documents/ServerObjectDocument.h"

#include <array>

#include "backend/documents/ServerObjectFactory.h"

namespace ZBServer::Requests {

void ServerObjectDocument::AddMappings() {
    AddMapping("object_id", &ServerObjectDocument::objectID);
    AddMapping("object_type", &ServerObjectDocument::objectType);
    AddMapping("deleted_on", &ServerObjectDocument::deletedOn);
    AddMapping("created_on", &ServerObjectDocument::createdOn);
    AddMapping("updated_on", &ServerObjectDocument::updatedOn);
}

namespace {
// Repeats the keys of AddMappings; a header key bound there but missing here is left out of
// partial parsing.
constexpr std::array<std::string_view, 5> kHeaderKeys = {"object_id", "object_type", "deleted_on", "created_on",
                                                         "updated_on"};
}  // namespace

void ServerObjectDocument::ParseResponePartial(const Engine::Json::Object& responseData, bool initEmptyArrays) {
    ParseKeys(responseData, kHeaderKeys, initEmptyArrays);
}

std::span<const std::string_view> ServerObjectDocument::PartialKeys() const {
    return kHeaderKeys;
}

bool ServerObjectDocument::IsNewer(const ServerObjectBase* cacheData) const {
    const auto* cached = dynamic_cast<const ServerObjectDocument*>(cacheData);
    if (!cached) return true;
    if (cached->DisableOverwriteCache()) return false;
    // Equal times are not newer: 500 against a cached 500 keeps the cached copy.
    return cached->updatedOn < updatedOn;
}

void ServerObjectDocument::Initialise(const std::string& generatedID) {
    isTempObject = true;
    objectID = generatedID;
    // typeid(*this) names the most derived type, so a Level gets "palvern_level"; an unregistered
    // type gets an empty name.
    objectType = Server::ServerObjectFactory::GetObjectType(std::type_index(typeid(*this))).value_or("");
}

}  // namespace ZBServer::Requests
