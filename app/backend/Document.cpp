/*
 * Keeps the five header keys out of a document's own fields when changes are merged, and writes
 * them from the struct's members when the wire form is built.
 */
#include "app/backend/Document.h"

#include <algorithm>
#include <array>

namespace RefBackend {

bool IsHeaderKey(const std::string& key) {
    static const std::array<std::string, 5> kHeaderKeys = {"object_id", "object_type", "created_on", "updated_on",
                                                           "deleted_on"};
    return std::find(kHeaderKeys.begin(), kHeaderKeys.end(), key) != kHeaderKeys.end();
}

nlohmann::json Document::ToJson() const {
    nlohmann::json json = fields.is_object() ? fields : nlohmann::json::object();
    // Set after the copy, so a same-named entry in the fields loses to the member.
    json["object_id"] = objectId;
    json["object_type"] = objectType;
    json["created_on"] = createdOn;
    json["updated_on"] = updatedOn;
    json["deleted_on"] = deletedOn;
    return json;
}

void Document::MergeFields(const nlohmann::json& changes) {
    if (!changes.is_object()) return;
    if (!fields.is_object()) fields = nlohmann::json::object();
    for (const auto& [key, value] : changes.items()) {
        if (!IsHeaderKey(key)) fields[key] = value;
    }
}

void Document::Touch(std::int64_t now) {
    // With updatedOn 1000 and now 990 this gives 1001, so a clock that steps back still moves the
    // stamp forward.
    updatedOn = std::max(now, updatedOn + 1);
}

}  // namespace RefBackend
