#pragma once
// A/B tests decided on the device. Before the player is created, every test of the
// asset that takes new players and has no stored group is assigned one by a weighted
// draw; the group's clientID is stored in the save data ("AB_TEST_GROUP" / the test's
// vantorID) and the group's letter ("A" for the first group, "B" ...) goes to the
// backend with the create call. Game code reads a test's group back by its id.
//
// The draws come from a random source seeded once per installation (the world's seed
// mixed with the install id), so two installations started alike still draw apart
// while a given seed and install id repeat exactly.

#include <memory>
#include <optional>
#include <string>

#include "backend/clientab/ClientABTestScriptable.h"
#include "core/registry/ports/IClientABTestService.h"
#include "engine/json/JsonValue.h"
#include "engine/platform/Random.h"

namespace ZBCore {
class SaveDataManager;
}

namespace ZBServer::Server {
class ServerInterface;
}

namespace ZBServer::ClientAB {

class ClientABTestSystem : public ZBCore::IClientABTestService {
public:
    // Takes the asset from the server delegate component (none without one). The
    // choices are kept in `saveData`, which must outlive this system (null: nothing
    // is stored, so nothing is assigned).
    void Initialise(const ZBServer::Server::ServerInterface* serverInterface, ZBCore::SaveDataManager* saveData);
    // The same with the asset given directly.
    void Initialise(std::shared_ptr<const ClientABTestScriptable> clientAB, ZBCore::SaveDataManager* saveData);
    // Seeds the draws; until then they come from seed 0.
    void SeedDraws(std::uint64_t seed) { m_random.SetSeed(seed); }

    // Assigns every test still open: test id -> group letter, or nothing when no test
    // was assigned (no asset, or every test skipped).
    std::optional<Engine::Json::Object> AssignGroups();
    // The chosen group's clientID (empty for a test without groups) and its letter in
    // `groupID`.
    std::string SelectGroupForTest(const ClientABTest& test, std::string& groupID);
    // The stored clientID, or nothing for an empty id or a test never assigned.
    std::optional<std::string> GetGroupIDFromTestID(const std::string& vantorID) const override;

    const ClientABTestScriptable* ClientAB() const { return m_clientAB.get(); }

private:
    std::shared_ptr<const ClientABTestScriptable> m_clientAB;
    ZBCore::SaveDataManager* m_saveData = nullptr;
    Engine::Random m_random;
};

}  // namespace ZBServer::ClientAB
