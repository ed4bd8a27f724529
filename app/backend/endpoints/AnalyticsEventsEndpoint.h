#pragma once
// "analytics_events": POST args {"events": [{"event_type": "<name>", ...}, ...]} stores
// one row per event in the "analytics_events" table (player id, event name, the event
// as JSON, receipt time), to be read with the sqlite3 command line:
//   sqlite3 backend.sqlite "SELECT event_name, body FROM analytics_events"
// "force_record_analytics" is accepted and changes nothing here. 201.

#include "app/backend/Database.h"
#include "app/backend/Endpoint.h"

namespace RefBackend {

class AnalyticsEventsEndpoint : public Endpoint {
public:
    static constexpr std::size_t kMostEvents = 1000;

    explicit AnalyticsEventsEndpoint(Database& database) : m_database(database) {}

    std::string_view Name() const override { return "analytics_events"; }
    Answer Handle(const Call& call) override;

private:
    Database& m_database;
};

}  // namespace RefBackend
