#pragma once
// "mopub-impressions": POST args {"vendor_id", "ildr_response" (the impression as JSON
// text), "device_time_ms", "client_unique_id"} stores one row in "mopub_impressions". 201.

#include "app/backend/Database.h"
#include "app/backend/Endpoint.h"

namespace RefBackend {

class MopubImpressionsEndpoint : public Endpoint {
public:
    explicit MopubImpressionsEndpoint(Database& database) : m_database(database) {}

    std::string_view Name() const override { return "mopub-impressions"; }
    Answer Handle(const Call& call) override;

private:
    Database& m_database;
};

}  // namespace RefBackend
