/*
 * Builds the storage, the dispatcher and its endpoints, and ties them together by reference.
 */
#include "app/backend/BackendCore.h"

#include "app/backend/endpoints/LevelsEndpoint.h"
#include "app/backend/endpoints/TestDocumentsEndpoint.h"
#include "app/backend/endpoints/UsersEndpoint.h"

namespace RefBackend {

// Members are built in the order the class declares them, and each one dereferences pointers set
// before it. Reordering the declarations would dereference a null pointer here.
BackendCore::BackendCore(std::unique_ptr<Database> database)
    : m_database(std::move(database)),
      m_documents(std::make_unique<DocumentStore>(*m_database)),
      m_players(std::make_unique<PlayerStore>(*m_database, *m_documents)),
      m_dispatcher(std::make_unique<CallDispatcher>(*m_database, *m_players)) {
    m_dispatcher->AddEndpoint(std::make_unique<UsersEndpoint>(*m_documents, *m_players));
    m_dispatcher->AddEndpoint(std::make_unique<LevelsEndpoint>(*m_documents));
    m_dispatcher->AddEndpoint(std::make_unique<TestDocumentsEndpoint>(*m_documents));
}

}  // namespace RefBackend
