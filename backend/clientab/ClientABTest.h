#pragma once
// A test decided on the device, as authored in the A/B test asset: its id at the
// backend, whether new players take part, and its groups with their weights.
//
// Content: {"vantorID": "start_screen_hint", "assignPlayers": true,
//           "groups": [{"clientID": "hint_drag", "weight": 1}, {"clientID": "hint_heaven", "weight": 3}]}

#include <string>
#include <vector>

namespace ZBServer::ClientAB {

class ClientABTestGroup {
public:
    std::string clientID;  // the group's id as the game reads it back
    float weight = 0.0f;
};

class ClientABTest {
public:
    std::string vantorID;  // the test's id at the backend
    bool assignPlayers = true;
    std::vector<ClientABTestGroup> groups;
};

}  // namespace ZBServer::ClientAB
