#pragma once
// The backend without its HTTPS server: the database, the documents and players kept
// in it, and the call dispatcher with every endpoint. ReferenceBackend serves it over
// HTTPS; the fuzz targets hand it calls directly, so both reach the same endpoints.

#include <memory>

#include "app/backend/CallDispatcher.h"
#include "app/backend/Database.h"
#include "app/backend/DocumentStore.h"
#include "app/backend/PlayerStore.h"

namespace RefBackend {

class BackendCore {
public:
    explicit BackendCore(std::unique_ptr<Database> database);
    BackendCore(const BackendCore&) = delete;
    BackendCore& operator=(const BackendCore&) = delete;

    Database& Storage() { return *m_database; }
    DocumentStore& Documents() { return *m_documents; }
    PlayerStore& Players() { return *m_players; }
    CallDispatcher& Dispatcher() { return *m_dispatcher; }

private:
    std::unique_ptr<Database> m_database;
    std::unique_ptr<DocumentStore> m_documents;
    std::unique_ptr<PlayerStore> m_players;
    std::unique_ptr<CallDispatcher> m_dispatcher;
};

}  // namespace RefBackend
