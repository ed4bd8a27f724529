/*
 * Gives cache tests full control over the time, the stored files and the resources a ServerCache
 * works with. CacheFixture builds caches over one folder, one preference store and one
 * FakeCacheHost, so a second cache can pick up what an earlier one left behind. Tests change the
 * host's public fields between calls and read back the requests that the cache handed over.
 */
#pragma once
// A server cache in a temporary data folder, with a fake owner whose clock, frozen
// flag and queued requests the test controls, and packaged resources from a map.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/cache/ServerCache.h"
#include "backend/cache/ServerCacheHost.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/backend/support/TestDocuments.h"
#include "tests/support/TempDir.h"

namespace BackendTest {

// Answers from plain fields, so a change takes effect at the cache's next question. Requests
// handed back through QueueSavedRequest are only recorded in `requeued`; nothing is sent.
class FakeCacheHost : public ZBServer::Server::ServerCacheHost {
public:
    std::int64_t deviceNow = 1'700'000'000'000;
    std::int64_t offset = 0;
    bool frozen = false;
    std::vector<ZBServer::Requests::Request> toSave;
    std::vector<ZBServer::Requests::Request> requeued;

    // Moves with both fields: an offset of 500 puts server time 500 ms ahead of deviceNow, while
    // the cache's device clock stays at deviceNow.
    std::int64_t GetServerAdjustedEpochTimeMills() const override { return deviceNow + offset; }
    std::int64_t GetUTCOffset() const override { return offset; }
    bool GetRequestsFrozen() const override { return frozen; }
    std::vector<ZBServer::Requests::Request> GetRequestsToSave() const override { return toSave; }
    void QueueSavedRequest(ZBServer::Requests::Request request) override { requeued.push_back(std::move(request)); }
    std::string GetVendorID() const override { return "vendor-1"; }
    std::string GetPlayerID() const override { return "player-1"; }
};

class CacheFixture : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestDocuments(); }

    // The callbacks in the settings point into this fixture, so a cache must not outlive it.
    // Resources and clock are looked up at each call, which lets a test change them after the
    // cache is made.
    std::unique_ptr<ZBServer::Server::ServerCache> MakeCache() {
        ZBServer::Server::ServerCacheSettings settings;
        settings.dataFolder = folder.Path();
        settings.preferences = preferences.get();
        settings.loadResource = [this](std::string_view path) -> std::optional<std::string> {
            // The map has std::string keys and no transparent comparison, so the view must be
            // converted for the lookup.
            const auto found = resources.find(std::string(path));
            if (found == resources.end()) return std::nullopt;
            return found->second;
        };
        settings.deviceClock = [this] { return host.deviceNow; };
        return std::make_unique<ZBServer::Server::ServerCache>(host, std::move(settings));
    }

    // A note document as the backend would send it.
    static std::shared_ptr<NoteDocument> Note(const std::string& id, const std::string& body,
                                              std::int64_t updatedOn = 1) {
        auto note = std::make_shared<NoteDocument>();
        note->objectID = id;
        note->objectType = "test_note";
        note->body = body;
        note->updatedOn = updatedOn;
        return note;
    }

    TestSupport::TempDir folder;
    std::unique_ptr<Engine::PreferenceStore> preferences = Engine::PreferenceStore::InMemory();
    std::map<std::string, std::string> resources;
    FakeCacheHost host;
};

}  // namespace BackendTest
