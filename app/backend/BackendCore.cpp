#include "app/backend/BackendCore.h"

#include "app/backend/endpoints/AnalyticsEventsEndpoint.h"
#include "app/backend/endpoints/GamesSettingsEndpoint.h"
#include "app/backend/endpoints/GdprEndpoint.h"
#include "app/backend/endpoints/LevelsEndpoint.h"
#include "app/backend/endpoints/MopubImpressionsEndpoint.h"
#include "app/backend/endpoints/TestDocumentsEndpoint.h"
#include "app/backend/endpoints/UsersEndpoint.h"
#include "app/backend/endpoints/XPromoQueryEndpoint.h"

namespace RefBackend {

BackendCore::BackendCore(std::unique_ptr<Database> database, std::filesystem::path settingsFile, CallLog* log)
    : m_database(std::move(database)),
      m_documents(std::make_unique<DocumentStore>(*m_database)),
      m_players(std::make_unique<PlayerStore>(*m_database, *m_documents)),
      m_extras(std::make_unique<PlayerExtras>(*m_database)),
      m_settings(std::make_unique<SettingsSource>(std::move(settingsFile), *m_database, *m_documents)),
      m_dispatcher(std::make_unique<CallDispatcher>(*m_database, *m_players, log, m_extras.get())) {
    m_dispatcher->AddEndpoint(std::make_unique<UsersEndpoint>(*m_documents, *m_players));
    m_dispatcher->AddEndpoint(std::make_unique<GamesSettingsEndpoint>(*m_settings));
    m_dispatcher->AddEndpoint(std::make_unique<GdprEndpoint>(*m_documents));
    m_dispatcher->AddEndpoint(std::make_unique<AnalyticsEventsEndpoint>(*m_database));
    m_dispatcher->AddEndpoint(std::make_unique<MopubImpressionsEndpoint>(*m_database));
    m_dispatcher->AddEndpoint(std::make_unique<XPromoQueryEndpoint>());
    m_dispatcher->AddEndpoint(std::make_unique<LevelsEndpoint>(*m_documents));
    m_dispatcher->AddEndpoint(std::make_unique<TestDocumentsEndpoint>(*m_documents));
}

}  // namespace RefBackend
