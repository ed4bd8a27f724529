#pragma once
// "gdpr": PUT gdpr/consent stores the caller's consent answers, args
// {"consent_list": [{"consent_id", "status": "consented" | "refused", "device_time"}]},
// in one "gdpr_consent_record" document per player (an answer replaces the earlier
// one with the same consent id); 203 with the record as the hit. The record also comes
// as a helper object with the player (GET users/<id>).

#include <optional>
#include <string>

#include "app/backend/DocumentStore.h"
#include "app/backend/Endpoint.h"

namespace RefBackend {

inline constexpr const char* kConsentRecordType = "gdpr_consent_record";

// The id of a player's consent record.
std::string ConsentRecordId(const std::string& playerId);

class GdprEndpoint : public Endpoint {
public:
    explicit GdprEndpoint(DocumentStore& documents) : m_documents(documents) {}

    std::string_view Name() const override { return "gdpr"; }
    Answer Handle(const Call& call) override;

private:
    DocumentStore& m_documents;
};

}  // namespace RefBackend
