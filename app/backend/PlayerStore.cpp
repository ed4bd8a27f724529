/*
 * Writes a new player as a document plus a row in "players" inside one transaction, and later
 * looks the creation key up by player id.
 */
#include "app/backend/PlayerStore.h"

namespace RefBackend {

WriteResult PlayerStore::Create(const Document& player, std::string_view creationKey, std::string_view installId) {
    Database::Transaction transaction(m_database);
    // The document goes first, so its conflict is what the caller hears about before the row is
    // tried. If the row then fails, the function leaves without Commit and the document is not
    // kept.
    const WriteResult written = m_documents.Insert(player);
    if (written != WriteResult::Written) {
        if (written == WriteResult::Conflict) transaction.Commit();
        return written;
    }
    auto statement = m_database.Prepare(
        "INSERT INTO players (player_id, creation_key, install_id, created_on) VALUES (?1, ?2, ?3, ?4)");
    statement.Bind(1, player.objectId).Bind(2, creationKey).Bind(3, installId).Bind(4, player.createdOn);
    if (!statement.Run()) return WriteResult::Failed;
    return transaction.Commit() ? WriteResult::Written : WriteResult::Failed;
}

std::optional<std::string> PlayerStore::CreationKey(std::string_view playerId) {
    Database::Transaction transaction(m_database);
    auto statement = m_database.Prepare("SELECT creation_key FROM players WHERE player_id = ?1");
    statement.Bind(1, playerId);
    std::optional<std::string> key;
    if (statement.Next()) key = statement.Text(0);
    transaction.Commit();
    return key;
}

}  // namespace RefBackend
