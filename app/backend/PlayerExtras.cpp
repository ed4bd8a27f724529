/*
 * Keeps one JSON object per player in a table row, and changes it by reading the object, editing
 * it in memory and writing it back whole.
 */
#include "app/backend/PlayerExtras.h"

#include "app/backend/BackendJson.h"

namespace RefBackend {

nlohmann::json PlayerExtras::Get(std::string_view playerId) {
    Database::Transaction transaction(m_database);
    auto statement = m_database.Prepare("SELECT extra_data FROM player_extra_data WHERE player_id = ?1");
    statement.Bind(1, playerId);
    nlohmann::json extra = nlohmann::json::object();
    // Parsing with exceptions off turns broken text into a discarded value, which the object check
    // below replaces with an empty object.
    if (statement.Next()) extra = nlohmann::json::parse(statement.Text(0), nullptr, false);
    transaction.Commit();
    return extra.is_object() ? extra : nlohmann::json::object();
}

bool PlayerExtras::Merge(std::string_view playerId, const nlohmann::json& changes) {
    if (!changes.is_object()) return false;
    // Covers both the read and the write back, so Get's own transaction nests inside this one and
    // Database::Transaction has to allow that.
    Database::Transaction transaction(m_database);
    nlohmann::json extra = Get(playerId);
    for (const auto& [key, value] : changes.items()) {
        if (value.is_null()) {
            extra.erase(key);
        } else {
            // The merge is one level deep: {"a":{"x":1}} changed by {"a":{"y":2}} becomes
            // {"a":{"y":2}}, without "x".
            extra[key] = value;
        }
    }
    return Store(playerId, extra) && transaction.Commit();
}

bool PlayerExtras::Clear(std::string_view playerId) {
    Database::Transaction transaction(m_database);
    auto statement = m_database.Prepare("DELETE FROM player_extra_data WHERE player_id = ?1");
    statement.Bind(1, playerId);
    return statement.Run() && transaction.Commit();
}

bool PlayerExtras::Store(std::string_view playerId, const nlohmann::json& extra) {
    auto statement = m_database.Prepare(
        "INSERT INTO player_extra_data (player_id, extra_data) VALUES (?1, ?2)"
        " ON CONFLICT (player_id) DO UPDATE SET extra_data = excluded.extra_data");
    statement.Bind(1, playerId).Bind(2, ToJsonText(extra));
    return statement.Run();
}

}  // namespace RefBackend
