/*
 * Stores a batch of events as one row each, checking the whole array before the first insert and
 * committing once at the end, so a bad entry is refused before anything is written.
 */
#include "app/backend/endpoints/AnalyticsEventsEndpoint.h"

#include "app/backend/BackendJson.h"

namespace RefBackend {

Answer AnalyticsEventsEndpoint::Handle(const Call& call) {
    if (call.method != "POST") return Answer::Error(405, "analytics_events takes POST only");
    if (!call.objectId.empty()) return Answer::Error(404, "analytics_events has no '" + call.objectId + "'");
    const auto events = call.args.find("events");
    // An empty array passes and stores no row; 1000 events are accepted, 1001 are refused.
    if (events == call.args.end() || !events->is_array() || events->size() > kMostEvents) {
        return Answer::Failure(400, "\"events\" is an array of at most 1000 events");
    }
    for (const auto& event : *events) {
        if (!event.is_object()) return Answer::Failure(400, "every event is an object");
    }
    Database::Transaction transaction(m_database);
    for (const auto& event : *events) {
        // An empty event id becomes NULL, which SQLite treats as distinct from other NULLs in a
        // unique index. OR IGNORE skips a row that breaks a uniqueness rule instead of failing the
        // batch.
        auto statement = m_database.Prepare(
            "INSERT OR IGNORE INTO analytics_events (player_id, event_name, body, received_on, client_event_id) "
            "VALUES (?1, ?2, ?3, ?4, NULLIF(?5, ''))");
        statement.Bind(1, call.playerId)
            .Bind(2, TextMember(event, "event_type"))
            .Bind(3, ToJsonText(event))
            .Bind(4, call.now)
            .Bind(5, TextMember(event, "event_id"));
        if (!statement.Run()) return Answer::Failure(500, "The events could not be stored");
    }
    if (!transaction.Commit()) return Answer::Failure(500, "The events could not be stored");
    return Answer::Success(201, Resources());
}

}  // namespace RefBackend
