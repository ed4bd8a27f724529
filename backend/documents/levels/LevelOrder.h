#pragma once
// The order in which the game's levels are played ("level_order").

#include <string>

#include "backend/documents/ServerObjectDocument.h"

namespace GameRequests {

class LevelOrder : public ZBServer::Requests::ServerObjectDocument {
public:
    ZBServer::Requests::ServerArray<std::string> orderedLevelIDs;

protected:
    void AddMappings() override {
        ServerObjectDocument::AddMappings();
        AddMapping("ordered_level_ids", &LevelOrder::orderedLevelIDs);
    }
};

}  // namespace GameRequests
