/*
 * Brings the stored levels and their order in line with a JSON seed. SyncLevelSeed reads the file
 * and passes its text to SyncLevelSeedText, which checks the whole seed and collects the wanted
 * fields by id before it touches the database. One transaction then covers both SyncType runs,
 * first the levels and then the order. A failure in either returns before the commit, so the
 * changes of both are rolled back.
 */
#include "app/backend/LevelSeed.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/backend/BackendJson.h"
#include "app/backend/endpoints/LevelsEndpoint.h"
#include "engine/log/Log.h"

namespace RefBackend {
namespace {

constexpr std::string_view kTag = "Backend";

using FieldsById = std::map<std::string, nlohmann::json>;

bool Reject(std::string_view file, const std::string& why) {
    Engine::Log::Error(kTag, "LevelSeed: '" + std::string(file) + "': " + why);
    return false;
}

nlohmann::json OwnFields(const nlohmann::json& entry) {
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& [key, value] : entry.items()) {
        // Header keys in the seed are dropped: the id becomes the map key and SyncType sets the
        // times, so a "created_on" in the file has no effect.
        if (!IsHeaderKey(key)) fields[key] = value;
    }
    return fields;
}

// Makes the stored shared documents of `type` exactly `wanted`.
bool SyncType(const char* type, const FieldsById& wanted, DocumentStore& documents, std::int64_t now,
              std::string& error) {
    for (const auto& [id, fields] : wanted) {
        // Find also returns deleted documents, so a level that is listed again is revived with its
        // original created_on instead of colliding on insert.
        auto stored = documents.Find(id);
        if (!stored) {
            Document document;
            document.objectId = id;
            document.objectType = type;
            document.fields = fields;
            document.createdOn = now;
            document.updatedOn = now;
            if (documents.Insert(document) != WriteResult::Written) {
                error = "cannot store " + id;
                return false;
            }
            continue;
        }
        // Ids are shared by all types and owners; without this check the update below would
        // overwrite an unrelated document with the same id.
        if (stored->objectType != type || !stored->ownerId.empty()) {
            error = "the id " + id + " belongs to another document";
            return false;
        }
        // Unchanged documents keep their updated_on, so a restart with the same file does not make
        // them look newer.
        if (stored->fields == fields && stored->deletedOn == 0) continue;
        stored->fields = fields;
        stored->deletedOn = 0;
        stored->Touch(now);
        if (documents.Update(*stored) != WriteResult::Written) {
            error = "cannot update " + id;
            return false;
        }
    }
    for (Document& stored : documents.FindByOwnerAndType("", type)) {
        // Documents already deleted are skipped so that their deletion time does not move at the
        // next start.
        if (stored.deletedOn != 0 || wanted.contains(stored.objectId)) continue;
        stored.Touch(now);
        // Taken after Touch so both stamps agree: with updatedOn 5000 and now 4000, both become
        // 5001.
        stored.deletedOn = stored.updatedOn;
        if (documents.Update(stored) != WriteResult::Written) {
            error = "cannot retire " + stored.objectId;
            return false;
        }
    }
    return true;
}

}  // namespace

bool SyncLevelSeed(const std::filesystem::path& file, Database& database, DocumentStore& documents, std::int64_t now) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Reject(file.string(), "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return SyncLevelSeedText(text.str(), file.string(), database, documents, now);
}

bool SyncLevelSeedText(std::string_view text, std::string_view file, Database& database, DocumentStore& documents,
                       std::int64_t now) {
    const nlohmann::json seed = ParseOutsideJson(text);
    if (!seed.is_object()) return Reject(file, "is not a JSON object");

    const auto levels = seed.find("levels");
    if (levels == seed.end() || !levels->is_array()) return Reject(file, "needs a \"levels\" array");
    FieldsById wantedLevels;
    for (const auto& level : *levels) {
        const std::string id = TextMember(level, "object_id");
        // A call carries the id as one path segment, which a '/' would split.
        if (id.empty() || id.find('/') != std::string::npos) {
            return Reject(file, "every level needs an \"object_id\" text without '/'");
        }
        if (!wantedLevels.emplace(id, OwnFields(level)).second)
            return Reject(file, "the level " + id + " is listed twice");
    }

    const auto order = seed.find("level_order");
    if (order == seed.end() || !order->is_object()) return Reject(file, "needs a \"level_order\" object");
    const std::string orderId = TextMember(*order, "object_id", "level_order");
    const auto orderedIds = order->find("ordered_level_ids");
    if (orderedIds == order->end() || !orderedIds->is_array()) {
        return Reject(file, "the level order needs \"ordered_level_ids\"");
    }
    for (const auto& id : *orderedIds) {
        // The type test comes first because get<std::string>() throws on other types. Levels left
        // out of the order are still stored.
        if (!id.is_string() || !wantedLevels.contains(id.get<std::string>())) {
            return Reject(file, "the level order names " + id.dump() + ", which is not among the levels");
        }
    }
    // SyncType would find the level just stored under this id and refuse the order, so the clash
    // is caught before any write.
    if (wantedLevels.contains(orderId)) return Reject(file, "the level order's id " + orderId + " is also a level's");

    Database::Transaction transaction(database);
    std::string error;
    // The order's map has one entry, so a changed order id retires the order stored under the old
    // one.
    if (!SyncType(kLevelType, wantedLevels, documents, now, error) ||
        !SyncType(kLevelOrderType, {{orderId, OwnFields(*order)}}, documents, now, error)) {
        return Reject(file, error);
    }
    if (!transaction.Commit()) return Reject(file, "the levels could not be stored");
    Engine::Log::Info(kTag,
                      "LevelSeed: " + std::to_string(wantedLevels.size()) + " levels from '" + std::string(file) + "'");
    return true;
}

}  // namespace RefBackend
