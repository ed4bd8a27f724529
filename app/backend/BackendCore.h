#pragma once
// The backend without its HTTPS server: the database, the documents, players, their
// extra data and the settings kept in it, and the call dispatcher with every
// endpoint. ReferenceBackend serves it over HTTPS; the fuzz targets hand it calls
// directly, so both reach the same endpoints.

#include <filesystem>
#include <memory>

#include "app/backend/CallDispatcher.h"
#include "app/backend/CallLog.h"
#include "app/backend/Database.h"
#include "app/backend/DocumentStore.h"
#include "app/backend/PlayerExtras.h"
#include "app/backend/PlayerStore.h"
#include "app/backend/SettingsSource.h"

namespace RefBackend {

class BackendCore {
public:
    // `settingsFile`: the game settings to serve (empty: what the database holds);
    // `log` (may be null) records every call that reached an endpoint.
    explicit BackendCore(std::unique_ptr<Database> database, std::filesystem::path settingsFile = {},
                         CallLog* log = nullptr);
    ~BackendCore() = default;
    BackendCore(const BackendCore&) = delete;
    BackendCore& operator=(const BackendCore&) = delete;
    BackendCore(BackendCore&&) = delete;
    BackendCore& operator=(BackendCore&&) = delete;

    Database& Storage() { return *m_database; }
    DocumentStore& Documents() { return *m_documents; }
    PlayerStore& Players() { return *m_players; }
    PlayerExtras& Extras() { return *m_extras; }
    SettingsSource& Settings() { return *m_settings; }
    CallDispatcher& Dispatcher() { return *m_dispatcher; }

private:
    std::unique_ptr<Database> m_database;
    std::unique_ptr<DocumentStore> m_documents;
    std::unique_ptr<PlayerStore> m_players;
    std::unique_ptr<PlayerExtras> m_extras;
    std::unique_ptr<SettingsSource> m_settings;
    std::unique_ptr<CallDispatcher> m_dispatcher;
};

}  // namespace RefBackend
