#pragma once
// The admin call for a player's extra data, loopback only and unsigned:
//   GET    /admin/players/<id>                 the extra data
//   POST   /admin/players/<id>  {"segment_ids": ["a", "b"], "freeze_requests": true}
//                               merges; a key set to null is removed
//   DELETE /admin/players/<id>                 removes all of it
// Every successful answer to that player's calls carries it as "extra_data".

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "app/backend/PlayerExtras.h"

namespace RefBackend {

struct AdminAnswer {
    int status = 200;
    nlohmann::json body;
};

AdminAnswer HandlePlayerExtras(PlayerExtras& extras, std::string_view method, const std::string& playerId,
                               std::string_view body);

}  // namespace RefBackend
