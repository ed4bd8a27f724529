#pragma once
// How a reference backend is started.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <vector>

#include "app/backend/Faults.h"

namespace RefBackend {

// How long a connection may keep a thread, and how many are served at once. Each
// connection has a thread of its own (ConnectionThreads), so idle and slow clients
// cost only their own threads, and these time-outs end those.
struct ConnectionLimits {
    std::chrono::milliseconds readTimeout{5000};   // each read, the TLS handshake included
    std::chrono::milliseconds writeTimeout{5000};  // each write of the answer
    std::chrono::seconds idleTimeout{5};           // from the handshake to the first byte of the call
    std::size_t threads = 2048;                    // connections served at once; more wait for a free thread
};

struct BackendOptions {
    std::filesystem::path dataDir;   // database and certificate; made when missing
    int port = 0;                    // on 127.0.0.1; 0 picks a free one
    std::filesystem::path seedFile;  // the levels to serve; empty: serve what the database holds
    // The game settings to serve, reread when it changes; empty: serve what the database
    // holds (a bare settings document when nothing).
    std::filesystem::path settingsFile;
    std::vector<Fault> faults;  // active from the first call
    ConnectionLimits limits;
};

// The seed file in the source tree (app/backend/seed/levels.json).
std::filesystem::path DefaultSeedFile();
// The example settings in the source tree (app/backend/seed/settings.json): every record set.
std::filesystem::path DefaultSettingsFile();

}  // namespace RefBackend
