/*
 * Checks the two required arguments and stores the impression as one row in its own transaction,
 * answering without any documents.
 */
#include "app/backend/endpoints/MopubImpressionsEndpoint.h"

#include "app/backend/BackendJson.h"

namespace RefBackend {

Answer MopubImpressionsEndpoint::Handle(const Call& call) {
    if (call.method != "POST") return Answer::Error(405, "mopub-impressions takes POST only");
    if (!call.objectId.empty()) return Answer::Error(404, "mopub-impressions has no '" + call.objectId + "'");
    const auto time = call.args.find("device_time_ms");
    // The check must come before the get below, which would throw on a text. It also keeps out
    // fractions such as 1.5.
    if (time == call.args.end() || !time->is_number_integer()) {
        return Answer::Failure(400, "\"device_time_ms\" is epoch milliseconds");
    }
    const auto impression = call.args.find("ildr_response");
    // The text is not parsed here, so it is stored as it came, whether or not it holds valid JSON.
    if (impression == call.args.end() || !impression->is_string()) {
        return Answer::Failure(400, "\"ildr_response\" is the impression as JSON text");
    }
    Database::Transaction transaction(m_database);
    auto statement = m_database.Prepare(
        "INSERT INTO mopub_impressions (player_id, vendor_id, ildr_response, device_time_ms, client_unique_id,"
        " received_on) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    statement.Bind(1, call.playerId)
        .Bind(2, TextMember(call.args, "vendor_id"))
        .Bind(3, impression->get<std::string>())
        .Bind(4, time->get<std::int64_t>())
        .Bind(5, TextMember(call.args, "client_unique_id"))
        .Bind(6, call.now);
    // The commit is tried only after the insert succeeded; a failure of either gives the same 500.
    if (!statement.Run() || !transaction.Commit()) return Answer::Failure(500, "The impression could not be stored");
    return Answer::Success(201, Resources());
}

}  // namespace RefBackend
