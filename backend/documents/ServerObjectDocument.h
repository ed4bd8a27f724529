#pragma once
// A backend document: a server object with the standard header (identity, type
// name and times). None of the header is ever uploaded.

#include <cstdint>
#include <optional>
#include <string>

#include "backend/documents/ServerObjectBase.h"

namespace ZBServer::Requests {

class ServerObjectDocument : public ServerObjectBase {
public:
    std::string objectID;
    std::string objectType;
    std::int64_t deletedOn = 0;  // epoch ms; 0 = not deleted
    std::int64_t createdOn = 0;  // epoch ms
    std::int64_t updatedOn = 0;  // epoch ms
    bool isTempObject = false;   // made on the device, not yet confirmed by the backend

    // True when `cacheData` is absent or not a document; false when the cached copy
    // refuses to be overwritten; else true exactly when this copy was updated later.
    bool IsNewer(const ServerObjectBase* cacheData) const override;
    // Marks a document made on the device: temporary, with a generated id and the
    // factory name of its type.
    void Initialise(const std::string& generatedID) override;
    void ParseResponePartial(const Engine::Json::Object& responseData, bool initEmptyArrays) override;
    std::span<const std::string_view> PartialKeys() const override;
    std::optional<std::string> GetObjectID() const override { return objectID; }

    virtual bool DisableOverwriteCache() const { return false; }

protected:
    void AddMappings() override;
};

}  // namespace ZBServer::Requests
