#pragma once
// Players: their "player" document and the signing key handed out when they were made.

#include <optional>
#include <string>
#include <string_view>

#include "app/backend/Database.h"
#include "app/backend/DocumentStore.h"

namespace RefBackend {

class PlayerStore {
public:
    PlayerStore(Database& database, DocumentStore& documents) : m_database(database), m_documents(documents) {}

    // Stores the player's document and its key together, or neither.
    WriteResult Create(const Document& player, std::string_view creationKey, std::string_view installId);
    // The key the player's calls are signed with; none for an unknown player.
    std::optional<std::string> CreationKey(std::string_view playerId);

private:
    Database& m_database;
    DocumentStore& m_documents;
};

}  // namespace RefBackend
