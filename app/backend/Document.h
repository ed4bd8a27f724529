#pragma once
// One stored document: the header every document carries on the wire ("object_id",
// "object_type", "created_on", "updated_on", "deleted_on") and its own fields.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace RefBackend {

struct Document {
    std::string objectId;
    std::string objectType;
    std::string ownerId;  // the player it belongs to; empty for shared documents (levels)
    nlohmann::json fields = nlohmann::json::object();
    std::int64_t createdOn = 0;
    std::int64_t updatedOn = 0;
    std::int64_t deletedOn = 0;  // 0: not deleted

    // The wire form: the fields with the header keys on top.
    nlohmann::json ToJson() const;
    // Copies the entries of `changes` into the fields, except the header keys, which only
    // the server sets.
    void MergeFields(const nlohmann::json& changes);
    // Stamps a change at `now`, always later than the previous change so a client can
    // tell the newer copy even within one millisecond.
    void Touch(std::int64_t now);
};

bool IsHeaderKey(const std::string& key);

}  // namespace RefBackend
