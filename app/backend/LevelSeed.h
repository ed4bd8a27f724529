#pragma once
// The levels the backend serves come from a JSON file that is easy to edit:
//
//   {"level_order": {"object_id": "...", "ordered_level_ids": ["...", ...]},
//    "levels": [{"object_id": "...", "category_id": "...", "level_type": "...",
//                "client_id": "...", "minigame_ids": ["...", ...]}, ...]}
//
// Every start brings the database in line with it: new levels are added, changed ones
// updated (with a later "updated_on", so clients replace their cached copies), and
// levels the file no longer lists are marked deleted.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "app/backend/Database.h"
#include "app/backend/DocumentStore.h"

namespace RefBackend {

// False (logged, the database unchanged) when the file cannot be read or does not
// hold a consistent set of levels.
bool SyncLevelSeed(const std::filesystem::path& file, Database& database, DocumentStore& documents, std::int64_t now);
// The same from the file's text; `file` names it in messages.
bool SyncLevelSeedText(std::string_view text, std::string_view file, Database& database, DocumentStore& documents,
                       std::int64_t now);

}  // namespace RefBackend
