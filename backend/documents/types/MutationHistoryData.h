#pragma once
// Where the player stands in the backend's mutation history ("mutation_history_data").

#include <cstdint>

#include "backend/documents/ServerObjectDocument.h"

namespace ZBServer::Requests {

class MutationHistoryData : public ServerObjectDocument {
public:
    std::int32_t currentMutationIndex = 0;

protected:
    void AddMappings() override {
        ServerObjectDocument::AddMappings();
        AddMapping("current_mutation_index", &MutationHistoryData::currentMutationIndex);
    }
};

}  // namespace ZBServer::Requests
