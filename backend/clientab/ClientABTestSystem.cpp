/*
 * Draws a group by weight for each open test and records it in the save data, where a non-empty
 * stored clientID marks the test as settled. Initialise has to run before AssignGroups, which
 * returns nothing while the asset or the save data is missing. Reading a group back uses the save
 * data alone, so it does not depend on the test still being in the asset.
 */
#include "backend/clientab/ClientABTestSystem.h"

#include "backend/server/ServerInterface.h"
#include "core/save/SaveDataManager.h"
#include "core/save/buckets/BucketClientAB.h"

namespace ZBServer::ClientAB {
namespace {

// "A" for the first group, "B" for the second ... then "AA" after "Z".
std::string GroupLetter(std::size_t index) {
    std::string letters;
    ++index;
    while (index > 0) {
        // There is no zero digit in this numbering, so one is taken off before each division.
        // Index 27 is raised to 28, drops to 27 and gives 'B' with 1 left over, which then gives
        // 'A': "AB".
        --index;
        letters.insert(letters.begin(), static_cast<char>('A' + index % 26));
        index /= 26;
    }
    return letters;
}

}  // namespace

void ClientABTestSystem::Initialise(const ZBServer::Server::ServerInterface* serverInterface,
                                    ZBCore::SaveDataManager* saveData) {
    Initialise(serverInterface ? serverInterface->GetClientAB() : nullptr, saveData);
}

void ClientABTestSystem::Initialise(std::shared_ptr<const ClientABTestScriptable> clientAB,
                                    ZBCore::SaveDataManager* saveData) {
    m_clientAB = std::move(clientAB);
    m_saveData = saveData;
}

std::optional<Engine::Json::Object> ClientABTestSystem::AssignGroups() {
    if (!m_clientAB || !m_saveData) return std::nullopt;
    const std::string_view key = ZBCore::BucketClientAB::AB_TEST_GROUP;
    Engine::Json::Object assigned;
    for (const ClientABTest& test : m_clientAB->clientABTests) {
        if (test.vantorID.empty() || !test.assignPlayers) continue;
        if (!m_saveData->GetString(key, test.vantorID, "").empty()) continue;
        std::string letter;
        const std::string clientID = SelectGroupForTest(test, letter);
        m_saveData->SetString(key, test.vantorID, clientID);
        assigned.Set(test.vantorID, letter);
    }
    if (assigned.Empty()) return std::nullopt;
    // A choice is for good: it must not be lost with a crash before the next save.
    m_saveData->Save();
    return assigned;
}

std::string ClientABTestSystem::SelectGroupForTest(const ClientABTest& test, std::string& groupID) {
    float sum = 0.0f;
    for (const ClientABTestGroup& group : test.groups) sum += group.weight;
    const float draw = m_random.Range(0.0f, sum);
    float runningTotal = 0.0f;
    for (std::size_t i = 0; i < test.groups.size(); ++i) {
        runningTotal += test.groups[i].weight;
        // Each group owns a stretch of the range as long as its weight. With weights 1 and 3 the
        // sum is 4: a draw of 0.5 stops at the first group, while 2.5 passes the total of 1 and
        // stops at 4, the second group.
        if (draw <= runningTotal) {
            groupID = GroupLetter(i);
            return test.groups[i].clientID;
        }
    }
    // With no groups the loop body never runs, so the clientID is empty and the letter is "A",
    // from index 0.
    groupID = GroupLetter(test.groups.size());
    return {};
}

std::optional<std::string> ClientABTestSystem::GetGroupIDFromTestID(const std::string& vantorID) const {
    if (vantorID.empty() || !m_saveData) return std::nullopt;
    std::string stored = m_saveData->GetString(ZBCore::BucketClientAB::AB_TEST_GROUP, vantorID, "");
    if (stored.empty()) return std::nullopt;
    return stored;
}

}  // namespace ZBServer::ClientAB
