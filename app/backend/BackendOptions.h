#pragma once
// How a reference backend is started.

#include <filesystem>
#include <vector>

#include "app/backend/Faults.h"

namespace RefBackend {

struct BackendOptions {
    std::filesystem::path dataDir;   // database and certificate; made when missing
    int port = 0;                    // on 127.0.0.1; 0 picks a free one
    std::filesystem::path seedFile;  // the levels to serve; empty: serve what the database holds
    // The game settings to serve, reread when it changes; empty: serve what the database
    // holds (a bare settings document when nothing).
    std::filesystem::path settingsFile;
    std::vector<Fault> faults;  // active from the first call
};

// The seed file in the source tree (app/backend/seed/levels.json).
std::filesystem::path DefaultSeedFile();
// The example settings in the source tree (app/backend/seed/settings.json): every record set.
std::filesystem::path DefaultSettingsFile();

}  // namespace RefBackend
