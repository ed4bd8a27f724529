#include "backend/documents/ServerObjectDocument.h"

#include "backend/documents/ServerObjectFactory.h"

namespace ZBServer::Requests {

void ServerObjectDocument::AddMappings() {
    AddMapping("object_id", &ServerObjectDocument::objectID);
    AddMapping("object_type", &ServerObjectDocument::objectType);
    AddMapping("deleted_on", &ServerObjectDocument::deletedOn);
    AddMapping("created_on", &ServerObjectDocument::createdOn);
    AddMapping("updated_on", &ServerObjectDocument::updatedOn);
}

void ServerObjectDocument::ParseResponePartial(const Engine::Json::Object& responseData, bool initEmptyArrays) {
    static const std::vector<std::string_view> kHeaderKeys = {"object_id", "object_type", "deleted_on", "created_on",
                                                              "updated_on"};
    ParseKeys(responseData, kHeaderKeys, initEmptyArrays);
}

bool ServerObjectDocument::IsNewer(const ServerObjectBase* cacheData) const {
    const auto* cached = dynamic_cast<const ServerObjectDocument*>(cacheData);
    if (!cached) return true;
    if (cached->DisableOverwriteCache()) return false;
    return cached->updatedOn < updatedOn;
}

void ServerObjectDocument::Initialise(const std::string& generatedID) {
    isTempObject = true;
    objectID = generatedID;
    objectType = Server::ServerObjectFactory::GetObjectType(std::type_index(typeid(*this))).value_or("");
}

}  // namespace ZBServer::Requests
