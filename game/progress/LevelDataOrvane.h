#pragma once
// The level source fed by the backend: the game's levels are "palvern_level"
// documents, played in the order of the "level_order" document, fetched through
// LevelRequest (and answered from the cache while the fetch runs). The levels are
// rebuilt on every answer; until the first one the source holds no levels.
//
// Past the last level the last m_loopedLevelBuffer levels repeat (all of them when
// the buffer is 0 or less).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "game/progress/ILevelData.h"

namespace ZBServer::Server {
class ResponseObjectHandler;
}

namespace ZBGameplay {

class LevelDataOrvane : public ILevelData {
public:
    // The level type that closes a chunked level.
    static constexpr std::string_view END_STAGE_TAG = "end_stage";
    static constexpr std::int32_t LEVELS_CACHE_TIMEOUT_MS = 5000;

    // `loopedLevelBuffer` is the gameplay settings' repeatLastXLevels.
    explicit LevelDataOrvane(std::int32_t loopedLevelBuffer);
    ~LevelDataOrvane() override;
    LevelDataOrvane(const LevelDataOrvane&) = delete;
    LevelDataOrvane& operator=(const LevelDataOrvane&) = delete;

    std::vector<std::string> GetScenesInternal(int level, int stage) override;
    int LoopedLevelBuffer() override { return m_loopedLevelBuffer; }
    int GetLevelSizeInternal(int level) override;
    // The stage entry: a scene name, or ";"-joined scene names of a chunked level.
    std::string GetUniqueIdInternal(int level, int stage) override;
    // Stores the order and fetches the levels.
    void SetOrder(OrderType order) override;
    std::shared_ptr<GameRequests::Level> GetLevel(int level, int stage) override;
    std::shared_ptr<GameRequests::Level> GetServerMetadata(int level, int stage) { return GetLevel(level, stage); }
    int GetLevelCount() override { return static_cast<int>(m_scenes.size()); }
    // Removes every level one of whose stage entries the filter rejects.
    void ApplyDataFilter(const FilterByClientId& filter) override;
    Engine::Event<>& LevelsUpdatedEvent() override { return m_levelsUpdatedEvent; }

    // Scene names put before and after every level's scenes; empty means none.
    void SetStartEndChunk(std::string startChunk, std::string endChunk);
    // Asks the backend for the levels; the answer (or the cached one) rebuilds them.
    void GetLevels();
    // Rebuilds the levels from an answer that holds the level order as a helper
    // object and the levels as hits, then raises LevelsUpdatedEvent. An answer
    // without a level order leaves the levels as they were.
    void HandleLevelsResponse(const ZBServer::Server::ResponseObjectHandler& response);

    OrderType Order() const { return m_order; }

private:
    // The list index that plays level `level`, or -1 (logged) when there is none.
    int LoopedIndex(int level) const;
    const std::string* StageEntry(int level, int stage) const;
    void AddStageEntry(std::size_t levelIndex, std::string entry, const std::shared_ptr<GameRequests::Level>& level);

    std::vector<std::vector<std::string>> m_scenes;
    std::vector<std::vector<std::shared_ptr<GameRequests::Level>>> m_levels;
    std::string m_startChunk;
    std::string m_endChunk;
    std::int32_t m_loopedLevelBuffer;
    OrderType m_order = OrderType::LEVELS;
    Engine::Event<> m_levelsUpdatedEvent;
    // Answers that arrive after this source is gone find the token expired.
    std::shared_ptr<LevelDataOrvane*> m_lifeToken;
};

}  // namespace ZBGameplay
