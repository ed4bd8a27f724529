#pragma once
// The game settings the backend serves ("games-settings"): one document "settings" of
// type "game", kept in the database and brought in line with a JSON file given at
// start (`--settings FILE`). The file may hold any subset of the settings' keys (the
// client's code defaults fill the rest); "gameID" is "palvern" unless the file says
// otherwise. The file is looked at again on every settings call, and a change (its
// time or size) is taken over at once with a later "updated_on", so a tester changes
// remote tuning without a restart. A file that cannot be read, or is not a JSON
// object, is reported once per change and the last good settings stay served.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/backend/Database.h"
#include "app/backend/DocumentStore.h"

namespace RefBackend {

class SettingsSource {
public:
    static constexpr const char* kObjectId = "settings";
    static constexpr const char* kObjectType = "game";

    // `file` may be empty: the database's settings are served as they are (a bare
    // settings document when there are none).
    SettingsSource(std::filesystem::path file, Database& database, DocumentStore& documents);

    // Takes over the file when it changed since the last look; false when a change
    // could not be taken (logged).
    bool Refresh(std::int64_t now);
    // The settings document to serve (refreshed first).
    Document Current(std::int64_t now);

private:
    struct Stamp {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };

    bool Take(std::int64_t now);

    std::filesystem::path m_file;
    Database& m_database;
    DocumentStore& m_documents;
    std::optional<Stamp> m_seen;  // guarded by the database's lock (every use is inside a transaction)
};

}  // namespace RefBackend
