#pragma once
// The authored asset of client-side A/B tests ("Configs/ClientABTests"), which the
// server delegate component hands to the A/B test system.
//
// Content: {"clientABTests": [{"vantorID": ..., "assignPlayers": ..., "groups": [...]}]}

#include <vector>

#include "backend/clientab/ClientABTest.h"

namespace ZBServer::ClientAB {

class ClientABTestScriptable {
public:
    std::vector<ClientABTest> clientABTests;
};

}  // namespace ZBServer::ClientAB
