#pragma once
// Extra data the admin call sets per player ("segment_ids", "freeze_requests" and
// anything else a client listens for): every successful answer to that player's calls
// carries it as "extra_data". Kept in the database, so it survives a restart.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "app/backend/Database.h"

namespace RefBackend {

class PlayerExtras {
public:
    explicit PlayerExtras(Database& database) : m_database(database) {}

    // The player's extra data (an empty object when none).
    nlohmann::json Get(std::string_view playerId);
    // Merges `changes` (an object) into the player's extra data; a key set to null is
    // removed. False when it could not be stored.
    bool Merge(std::string_view playerId, const nlohmann::json& changes);
    bool Clear(std::string_view playerId);

private:
    bool Store(std::string_view playerId, const nlohmann::json& extra);

    Database& m_database;
};

}  // namespace RefBackend
