/*
 * Sets up a backend fuzz target in two steps: InitialiseOnce for the process, then MakeCache for
 * each input, with a QuietCacheHost that the target holds itself. MakeCache takes the host by
 * reference and the targets declare it before the cache, so the host is destroyed last.
 */
#pragma once
// What every backend client fuzz target needs: the document types registered once,
// and a cache with an owner that answers fixed values and never writes files.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "backend/cache/ServerCache.h"
#include "backend/documents/BuiltInServerObjects.h"
#include "backend/documents/levels/LevelDocuments.h"
#include "fuzz/FuzzSupport.h"

namespace FuzzSupport {

class QuietCacheHost : public ZBServer::Server::ServerCacheHost {
public:
    // The same instant as deviceClock in MakeCache, so server and device time agree on each run.
    std::int64_t GetServerAdjustedEpochTimeMills() const override { return 1'700'000'000'000; }
    std::int64_t GetUTCOffset() const override { return 0; }
    bool GetRequestsFrozen() const override { return false; }
    std::vector<ZBServer::Requests::Request> GetRequestsToSave() const override { return {}; }
    void QueueSavedRequest(ZBServer::Requests::Request) override {}
    std::string GetVendorID() const override { return "fuzz"; }
    std::string GetPlayerID() const override { return "fuzz"; }
};

// The static's initialiser runs on the first call only, so the document types are not registered
// again for each input of the same process.
inline void InitialiseOnce() {
    static const bool done = [] {
        SilenceLog();
        GameRequests::RegisterLevelDocuments();
        ZBServer::Server::RegisterBuiltInServerObjects();
        return true;
    }();
    (void)done;
}

inline std::unique_ptr<ZBServer::Server::ServerCache> MakeCache(QuietCacheHost& host) {
    ZBServer::Server::ServerCacheSettings settings;
    settings.dataFolder = std::filesystem::temp_directory_path() / "lifepath-fuzz-unused";
    settings.deviceClock = [] { return std::int64_t{1'700'000'000'000}; };
    return std::make_unique<ZBServer::Server::ServerCache>(host, std::move(settings));
}

}  // namespace FuzzSupport
