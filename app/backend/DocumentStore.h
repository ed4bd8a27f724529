#pragma once
// Documents in the database, found by id or by owner and type.

#include <optional>
#include <string_view>
#include <vector>

#include "app/backend/Database.h"
#include "app/backend/Document.h"

namespace RefBackend {

enum class WriteResult { Written, Conflict, Missing, Failed };

class DocumentStore {
public:
    explicit DocumentStore(Database& database) : m_database(database) {}

    std::optional<Document> Find(std::string_view objectId);
    // Every document of the owner and type (deleted ones too), oldest first.
    std::vector<Document> FindByOwnerAndType(std::string_view ownerId, std::string_view objectType);

    // Conflict when the id is taken.
    WriteResult Insert(const Document& document);
    // Replaces the stored document with the same id; Missing when there is none.
    WriteResult Update(const Document& document);

private:
    Database& m_database;
};

}  // namespace RefBackend
