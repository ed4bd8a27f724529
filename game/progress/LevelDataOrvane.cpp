/*
 * Rebuilds a table of levels and stages from backend answers and serves scene names and documents
 * from it. SetOrder or GetLevels starts a request; HandleLevelsResponse then fills m_scenes and
 * m_levels, shaped by the order in force, and raises the update event. The two tables run in
 * parallel: the same level and stage index finds the entry in one and its document in the other,
 * so code that adds or removes must touch both. Lookups go through LoopedIndex, which maps levels
 * past the end onto the last ones.
 */
#include "game/progress/LevelDataOrvane.h"

#include <algorithm>
#include <cctype>

#include "backend/documents/levels/Level.h"
#include "backend/documents/levels/LevelOrder.h"
#include "backend/requests/LevelRequest.h"
#include "backend/response/ResponseObjectHandler.h"
#include "backend/server/BaseOptions.h"
#include "engine/log/Log.h"

namespace ZBGameplay {
namespace {

constexpr std::string_view kTag = "LevelDataOrvane";

// Ignores case but lowers only the document's side, so END_STAGE_TAG itself must stay in lower
// case. Strings of different length do not match, and the cast to unsigned char is needed because
// std::tolower is undefined for most negative values.
bool IsEndStage(std::string_view levelType) {
    return std::equal(levelType.begin(), levelType.end(), LevelDataOrvane::END_STAGE_TAG.begin(),
                      LevelDataOrvane::END_STAGE_TAG.end(), [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
                      });
}

// Splits at semicolons and drops empty parts, so "a;b;" gives a and b, with nothing for the
// trailing separator.
void AppendSplit(std::vector<std::string>& scenes, std::string_view entry) {
    while (true) {
        const std::size_t separator = entry.find(';');
        const std::string_view scene = entry.substr(0, separator);
        if (!scene.empty()) scenes.emplace_back(scene);
        if (separator == std::string_view::npos) return;
        entry.remove_prefix(separator + 1);
    }
}

}  // namespace

// This object owns the only lasting strong reference to the token, so the token expires with it. A
// copy would share the token and keep it alive, which the deleted copy operations rule out.
LevelDataOrvane::LevelDataOrvane(std::int32_t loopedLevelBuffer)
    : m_loopedLevelBuffer(loopedLevelBuffer), m_lifeToken(std::make_shared<LevelDataOrvane*>(this)) {}

LevelDataOrvane::~LevelDataOrvane() = default;

void LevelDataOrvane::SetOrder(OrderType order) {
    m_order = order;
    GetLevels();
}

void LevelDataOrvane::SetStartEndChunk(std::string startChunk, std::string endChunk) {
    m_startChunk = std::move(startChunk);
    m_endChunk = std::move(endChunk);
}

void LevelDataOrvane::GetLevels() {
    ZBServer::Requests::BaseOptions options;
    options.cacheTimeOut = LEVELS_CACHE_TIMEOUT_MS;
    const auto hits = ZBServer::Requests::CacheSearchCriteria::For<GameRequests::Level>();
    const std::vector helpers = {ZBServer::Requests::CacheSearchCriteria::For<GameRequests::LevelOrder>()};
    const std::weak_ptr<LevelDataOrvane*> token = m_lifeToken;
    const auto onLevels = [token](const std::shared_ptr<ZBServer::Server::ResponseObjectHandler>& response) {
        const std::shared_ptr<LevelDataOrvane*> self = token.lock();
        if (self && response) (*self)->HandleLevelsResponse(*response);
    };
    // A failed fetch leaves the levels as they are; the queue has logged why.
    GameRequests::LevelRequest::GetLevels(options, hits, helpers, {}, onLevels, onLevels);
}

void LevelDataOrvane::HandleLevelsResponse(const ZBServer::Server::ResponseObjectHandler& response) {
    const std::shared_ptr<GameRequests::LevelOrder> order = response.GetHelperObject<GameRequests::LevelOrder>();
    if (!order || !order->orderedLevelIDs) {
        Engine::Log::Warning(kTag, "the levels answer has no level order; the levels stay as they were");
        return;
    }
    // Collected before anything is cleared, in the sequence of the ID list. An ID without a
    // document is left out, and the later documents move up one place.
    std::vector<std::shared_ptr<GameRequests::Level>> levels;
    for (const std::string& id : *order->orderedLevelIDs) {
        if (std::shared_ptr<GameRequests::Level> level = response.GetHit<GameRequests::Level>(id)) {
            levels.push_back(std::move(level));
        } else {
            Engine::Log::Warning(kTag, "the level order names \"" + id + "\", which the answer does not hold");
        }
    }

    m_levels.clear();
    m_scenes.clear();
    std::size_t levelIndex = 0;
    std::string pending;
    for (const std::shared_ptr<GameRequests::Level>& level : levels) {
        switch (m_order) {
            case OrderType::LEVELS_WITH_CHUNKS:
                // Chunks pile up until an end stage closes the level: a, b and an end stage c
                // become the single entry "a;b;c;" at stage 0, stored with c's document.
                pending += level->clientID + ";";
                if (IsEndStage(level->levelType)) {
                    AddStageEntry(levelIndex++, std::move(pending), level);
                    pending.clear();
                }
                break;
            case OrderType::LEVELS_WITH_STAGES:
                if (!level->miniGameID || level->miniGameID->empty()) {
                    // A level without stages would be a level with nothing to play.
                    Engine::Log::Warning(kTag, "level \"" + level->objectID + "\" has no minigame_ids; skipped");
                    break;
                }
                // One document gives several stages here: three IDs make stages 0 to 2, which all
                // share the document. The index moves on only after they are added, so a skipped
                // document leaves no gap.
                for (const std::string& stage : *level->miniGameID) AddStageEntry(levelIndex, stage, level);
                ++levelIndex;
                break;
            case OrderType::LEVELS:
                AddStageEntry(levelIndex++, level->clientID, level);
                break;
            case OrderType::LEVELS_WITH_STAGE_WITH_CHUNKS:
                break;
        }
    }
    // Raised once the tables are complete, so listeners can read them. The rebuild has undone
    // earlier ApplyDataFilter removals, so a filter has to be applied again after it.
    m_levelsUpdatedEvent.Raise();
}

void LevelDataOrvane::AddStageEntry(std::size_t levelIndex, std::string entry,
                                    const std::shared_ptr<GameRequests::Level>& level) {
    while (m_scenes.size() <= levelIndex) {
        m_scenes.emplace_back();
        m_levels.emplace_back();
    }
    m_scenes[levelIndex].push_back(std::move(entry));
    m_levels[levelIndex].push_back(level);
}

int LevelDataOrvane::LoopedIndex(int level) const {
    const int count = static_cast<int>(m_scenes.size());
    if (count == 0 || level < 0) {
        Engine::Log::Error(
            kTag, "level " + std::to_string(level) + " asked for while " + std::to_string(count) + " levels are known");
        return -1;
    }
    if (level < count) return level;
    // With 10 levels and a buffer of 3, level 10 maps to 10 - 3 + 0 = 7, level 11 to 8, level 12
    // to 9 and level 13 to 7 again. The cap at count keeps the index from falling below 0, and
    // since count is above 0 here, so is the divisor.
    const int buffer = m_loopedLevelBuffer <= 0 ? count : std::min<int>(m_loopedLevelBuffer, count);
    return count - buffer + (level - count) % buffer;
}

const std::string* LevelDataOrvane::StageEntry(int level, int stage) const {
    const int index = LoopedIndex(level);
    if (index < 0) return nullptr;
    const std::vector<std::string>& entries = m_scenes[static_cast<std::size_t>(index)];
    if (stage < 0 || static_cast<std::size_t>(stage) >= entries.size()) {
        Engine::Log::Error(kTag, "level " + std::to_string(level) + " has no stage " + std::to_string(stage));
        return nullptr;
    }
    // Points into m_scenes, so it holds only until the next rebuild or filter; the callers copy
    // from it at once.
    return &entries[static_cast<std::size_t>(stage)];
}

std::vector<std::string> LevelDataOrvane::GetScenesInternal(int level, int stage) {
    std::vector<std::string> scenes;
    const std::string* entry = StageEntry(level, stage);
    if (!entry) return scenes;
    if (!m_startChunk.empty()) scenes.push_back(m_startChunk);
    if (m_order == OrderType::LEVELS_WITH_STAGES) {
        if (!entry->empty()) scenes.push_back(*entry);
    } else {
        AppendSplit(scenes, *entry);
    }
    if (!m_endChunk.empty()) scenes.push_back(m_endChunk);
    return scenes;
}

int LevelDataOrvane::GetLevelSizeInternal(int level) {
    const int index = LoopedIndex(level);
    return index < 0 ? 0 : static_cast<int>(m_scenes[static_cast<std::size_t>(index)].size());
}

std::string LevelDataOrvane::GetUniqueIdInternal(int level, int stage) {
    const std::string* entry = StageEntry(level, stage);
    return entry ? *entry : std::string();
}

std::shared_ptr<GameRequests::Level> LevelDataOrvane::GetLevel(int level, int stage) {
    const int index = LoopedIndex(level);
    if (index < 0) return nullptr;
    const auto& documents = m_levels[static_cast<std::size_t>(index)];
    // Unlike StageEntry, a stage out of range gives null here without a log line.
    if (stage < 0 || static_cast<std::size_t>(stage) >= documents.size()) return nullptr;
    return documents[static_cast<std::size_t>(stage)];
}

void LevelDataOrvane::ApplyDataFilter(const FilterByClientId& filter) {
    // Calling an empty std::function throws, so an empty filter is taken to mean that nothing is
    // removed.
    if (!filter) return;
    std::size_t index = 0;
    while (index < m_scenes.size()) {
        const std::vector<std::string>& entries = m_scenes[index];
        const bool rejected =
            std::any_of(entries.begin(), entries.end(), [&](const std::string& entry) { return !filter(entry); });
        if (rejected) {
            m_scenes.erase(m_scenes.begin() + static_cast<std::ptrdiff_t>(index));
            m_levels.erase(m_levels.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            // Moves on only when the level stays, because erasing shifts the next one into this
            // slot.
            ++index;
        }
    }
}

}  // namespace ZBGameplay
