/*
 * Reads and writes documents as rows of one SQLite table, with the fields kept as JSON text. The
 * lookups and writes open their own transaction, which nests when the caller already holds one, so
 * several calls can commit or roll back together. Insert and Update look the id up with Find
 * inside their transaction, so no other thread can change the answer before the write.
 */
#include "app/backend/DocumentStore.h"

#include "app/backend/BackendJson.h"
#include "engine/log/Log.h"

namespace RefBackend {
namespace {

// ReadRow's column numbers and Insert's parameters follow this order: updated_on is column 5 when
// read and parameter 6 when bound. Update spells out its own list with the same numbering.
constexpr const char* kColumns = "object_id, object_type, owner_id, fields, created_on, updated_on, deleted_on";

Document ReadRow(const Statement& row) {
    Document document;
    document.objectId = row.Text(0);
    document.objectType = row.Text(1);
    document.ownerId = row.Text(2);
    document.fields = ParseOutsideJson(row.Text(3));
    // Damaged text is replaced by an empty object, so callers can count on the fields being an
    // object.
    if (!document.fields.is_object()) {
        Engine::Log::Error("Backend", "DocumentStore: document '" + document.objectId + "' has damaged fields");
        document.fields = nlohmann::json::object();
    }
    document.createdOn = row.Int64(4);
    document.updatedOn = row.Int64(5);
    document.deletedOn = row.Int64(6);
    return document;
}

}  // namespace

std::optional<Document> DocumentStore::Find(std::string_view objectId) {
    Database::Transaction transaction(m_database);
    auto statement = m_database.Prepare(std::string("SELECT ") + kColumns + " FROM documents WHERE object_id = ?1");
    statement.Bind(1, objectId);
    std::optional<Document> found;
    if (statement.Next()) found = ReadRow(statement);
    transaction.Commit();
    return found;
}

std::vector<Document> DocumentStore::FindByOwnerAndType(std::string_view ownerId, std::string_view objectType) {
    Database::Transaction transaction(m_database);
    auto statement = m_database.Prepare(std::string("SELECT ") + kColumns +
                                        " FROM documents WHERE owner_id = ?1 AND object_type = ?2"
                                        " ORDER BY created_on, object_id");
    statement.Bind(1, ownerId).Bind(2, objectType);
    std::vector<Document> found;
    while (statement.Next()) found.push_back(ReadRow(statement));
    transaction.Commit();
    return found;
}

WriteResult DocumentStore::Insert(const Document& document) {
    Database::Transaction transaction(m_database);
    // A failed lookup looks like a free id here, but the transaction remembers the failure and the
    // result is Failed.
    if (Find(document.objectId)) {
        // A taken id is an answer, not a failure, so the transaction is completed rather than left
        // to roll back.
        transaction.Commit();
        return WriteResult::Conflict;
    }
    auto statement =
        m_database.Prepare(std::string("INSERT INTO documents (") + kColumns + ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    statement.Bind(1, document.objectId)
        .Bind(2, document.objectType)
        .Bind(3, document.ownerId)
        .Bind(4, ToJsonText(document.fields))
        .Bind(5, document.createdOn)
        .Bind(6, document.updatedOn)
        .Bind(7, document.deletedOn);
    // Returning without Commit lets the transaction's destructor undo the work.
    if (!statement.Run()) return WriteResult::Failed;
    return transaction.Commit() ? WriteResult::Written : WriteResult::Failed;
}

WriteResult DocumentStore::Update(const Document& document) {
    Database::Transaction transaction(m_database);
    if (!Find(document.objectId)) {
        transaction.Commit();
        return WriteResult::Missing;
    }
    auto statement = m_database.Prepare(
        "UPDATE documents SET object_type = ?2, owner_id = ?3, fields = ?4, created_on = ?5, updated_on = ?6,"
        " deleted_on = ?7 WHERE object_id = ?1");
    statement.Bind(1, document.objectId)
        .Bind(2, document.objectType)
        .Bind(3, document.ownerId)
        .Bind(4, ToJsonText(document.fields))
        .Bind(5, document.createdOn)
        .Bind(6, document.updatedOn)
        .Bind(7, document.deletedOn);
    if (!statement.Run()) return WriteResult::Failed;
    return transaction.Commit() ? WriteResult::Written : WriteResult::Failed;
}

}  // namespace RefBackend
