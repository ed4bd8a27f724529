#pragma once
// One of the game's levels as the backend keeps it ("palvern_level").

#include <string>

#include "backend/documents/ServerObjectDocument.h"

namespace GameRequests {

class Level : public ZBServer::Requests::ServerObjectDocument {
public:
    std::string category;
    std::string levelType;
    std::string clientID;
    ZBServer::Requests::ServerArray<std::string> miniGameID;

protected:
    void AddMappings() override {
        ServerObjectDocument::AddMappings();
        AddMapping("category_id", &Level::category);
        AddMapping("level_type", &Level::levelType);
        AddMapping("client_id", &Level::clientID);
        AddMapping("minigame_ids", &Level::miniGameID);
    }
};

}  // namespace GameRequests
