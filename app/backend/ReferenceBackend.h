#pragma once
// The local stand-in for the game's backend service: HTTPS on 127.0.0.1 only, the
// service's request forms, signatures and answer envelope (see PROTOCOL.md), data in
// SQLite in its data folder, and fault switches. Runs in-process (tests) or as the
// lifepath-backend program; it serves from its own threads until stopped.
//
// Starting it makes the process ignore SIGPIPE, as a server must: a peer that hangs up
// mid-answer is a failed write, not the end of the process.

#include <filesystem>
#include <memory>
#include <string>

#include "app/backend/BackendOptions.h"
#include "app/backend/CallLog.h"
#include "app/backend/Faults.h"

namespace RefBackend {

class ReferenceBackend {
public:
    explicit ReferenceBackend(BackendOptions options);
    ~ReferenceBackend();
    ReferenceBackend(const ReferenceBackend&) = delete;
    ReferenceBackend& operator=(const ReferenceBackend&) = delete;

    // Prepares the data folder, certificate, database and seed, then listens. False
    // (the reason logged) when any of it fails.
    bool Start();
    // Stops listening and waits for calls in progress. Also done on destruction.
    void Stop();
    bool IsRunning() const;

    int Port() const;
    // The certificate clients must trust (their CA file).
    const std::filesystem::path& CaFile() const;
    // "https://127.0.0.1:<port>/": endpoints go right below it.
    std::string BaseUrl() const;

    // The same switches the admin call and the command line set.
    FaultSwitches& Faults();
    // Every call that reached an endpoint, in order.
    CallLog& Calls();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace RefBackend
