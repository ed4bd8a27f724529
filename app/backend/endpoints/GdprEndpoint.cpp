/*
 * Merges a player's consent answers into a single record document. Handle first runs each entry
 * through ReadConsent, so one bad entry refuses the call before the store is touched. It then
 * finds the record by the id from ConsentRecordId or builds a new one, replaces or appends answers
 * by consent id, and writes the record back. The answer carries the whole record, earlier consents
 * included.
 */
#include "app/backend/endpoints/GdprEndpoint.h"

#include "app/backend/BackendJson.h"
#include "engine/log/Log.h"

namespace RefBackend {
namespace {

constexpr std::size_t kMostConsents = 64;

// A consent answer as the client uploads it, or the reason it is not one.
std::optional<nlohmann::json> ReadConsent(const nlohmann::json& entry, std::string& error) {
    const std::string id = TextMember(entry, "consent_id");
    const std::string status = TextMember(entry, "status");
    if (id.empty()) {
        error = "every consent needs a \"consent_id\" text";
        return std::nullopt;
    }
    if (status != "consented" && status != "refused") {
        error = "a consent's \"status\" is \"consented\" or \"refused\"";
        return std::nullopt;
    }
    const auto time = entry.find("device_time");
    // Tests the type, not the range: 1.5 and "15" are refused, while a negative integer passes.
    if (time == entry.end() || !time->is_number_integer()) {
        error = "a consent's \"device_time\" is epoch milliseconds";
        return std::nullopt;
    }
    // Rebuilt from the three checked members, so anything else the client put in the entry is not
    // stored.
    return nlohmann::json{{"consent_id", id}, {"status", status}, {"device_time", time->get<std::int64_t>()}};
}

}  // namespace

std::string ConsentRecordId(const std::string& playerId) {
    return "gdpr-" + playerId;
}

Answer GdprEndpoint::Handle(const Call& call) {
    // "consent" stands where an object id would, so it is compared with objectId, and a further
    // action after it is refused.
    if (call.objectId != "consent" || !call.action.empty()) {
        return Answer::Error(404, "gdpr has only the action \"consent\"");
    }
    if (call.method != "PUT") return Answer::Error(405, "gdpr/consent takes PUT only");
    const auto list = call.args.find("consent_list");
    if (list == call.args.end() || !list->is_array() || list->empty() || list->size() > kMostConsents) {
        return Answer::Failure(400, "\"consent_list\" is an array of 1 to 64 consents");
    }
    std::vector<nlohmann::json> consents;
    for (const auto& entry : *list) {
        std::string error;
        std::optional<nlohmann::json> consent = ReadConsent(entry, error);
        if (!consent) return Answer::Failure(400, error);
        consents.push_back(std::move(*consent));
    }

    const std::string id = ConsentRecordId(call.playerId);
    std::optional<Document> record = m_documents.Find(id);
    // Taken before the record is filled in, because it later decides between Insert and Update.
    const bool isNew = !record;
    if (isNew) {
        record = Document{};
        record->objectId = id;
        record->objectType = kConsentRecordType;
        record->ownerId = call.playerId;
        record->createdOn = call.now;
        record->updatedOn = call.now;
        record->fields = {{"consents", nlohmann::json::array()}};
    }
    // A reference into the record, so the edits below land in what is written. A missing member is
    // created as null and then turned into an empty array.
    nlohmann::json& stored = record->fields["consents"];
    if (!stored.is_array()) stored = nlohmann::json::array();
    // With A stored and B, A2 sent (A2 having A's id), the result is A2, B. If one call repeats an
    // id, the later entry wins, since the first is already in the array by then.
    for (nlohmann::json& consent : consents) {
        bool replaced = false;
        for (nlohmann::json& earlier : stored) {
            if (TextMember(earlier, "consent_id") == consent["consent_id"].get<std::string>()) {
                earlier = consent;
                replaced = true;
            }
        }
        if (!replaced) stored.push_back(std::move(consent));
    }
    if (!isNew) record->Touch(call.now);
    const WriteResult written = isNew ? m_documents.Insert(*record) : m_documents.Update(*record);
    if (written != WriteResult::Written) return Answer::Failure(500, "The consent could not be stored");
    Engine::Log::Info("Backend", "gdpr: " + std::to_string(list->size()) + " consent(s) of " + call.playerId);
    Resources resources;
    resources.AddHit(*record);
    return Answer::Success(203, resources);
}

}  // namespace RefBackend
