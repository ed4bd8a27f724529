/*
 * Answers with the ownerless levels that are not deleted, in the sequence given by the level
 * orders. The levels are first gathered in a map by id; each order then moves the ones it names
 * from the map to the hits, and what remains follows, sorted by id.
 */
#include "app/backend/endpoints/LevelsEndpoint.h"

#include <map>

namespace RefBackend {

Answer LevelsEndpoint::Handle(const Call& call) {
    if (call.method != "GET") return Answer::Error(405, "palvern/levels takes GET only");
    if (!call.objectId.empty()) return Answer::Error(404, "palvern/levels has no '" + call.objectId + "'");

    std::map<std::string, Document> levels;
    for (Document& level : m_documents.FindByOwnerAndType("", kLevelType)) {
        if (level.deletedOn == 0) levels.emplace(level.objectId, std::move(level));
    }

    Resources resources;
    for (const Document& order : m_documents.FindByOwnerAndType("", kLevelOrderType)) {
        if (order.deletedOn != 0) continue;
        resources.AddHelper(order);
        const auto ids = order.fields.find("ordered_level_ids");
        // An order without a usable list is still sent as a helper, but places no levels.
        if (ids == order.fields.end() || !ids->is_array()) continue;
        for (const auto& id : *ids) {
            if (!id.is_string()) continue;
            if (const auto level = levels.find(id.get<std::string>()); level != levels.end()) {
                resources.AddHit(level->second);
                // Erasing keeps a level from becoming a hit twice: levels a, b, c with the order
                // c, a, c give c, a, b.
                levels.erase(level);
            }
        }
    }
    // Levels no order names still reach the client, after the ordered ones.
    for (const auto& [id, level] : levels) resources.AddHit(level);
    return Answer::Success(200, resources);
}

}  // namespace RefBackend
