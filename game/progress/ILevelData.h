#pragma once
// A source of levels for the level order: which scenes make up a level's stage, how
// many stages a level has, and a unique id per stage.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "game/progress/OrderType.h"

namespace GameRequests {
class Level;
}

namespace ZBGameplay {

// Answers true to keep a level whose stage entry has that client id.
using FilterByClientId = std::function<bool(const std::string& clientId)>;

class ILevelData {
public:
    virtual ~ILevelData() = default;

    // Scene names to load for the stage, in load order.
    virtual std::vector<std::string> GetScenesInternal(int level, int stage) = 0;
    virtual int LoopedLevelBuffer() = 0;
    // The number of stages of the level.
    virtual int GetLevelSizeInternal(int level) = 0;
    // Empty where the source has no id for that order.
    virtual std::string GetUniqueIdInternal(int level, int stage) = 0;
    virtual void SetOrder(OrderType order) = 0;
    // The backend document behind the stage; null where the source has none.
    virtual std::shared_ptr<GameRequests::Level> GetLevel(int level, int stage) = 0;
    virtual int GetLevelCount() = 0;
    virtual void ApplyDataFilter(const FilterByClientId& filter) = 0;
    // Raised when the source's levels change.
    virtual Engine::Event<>& LevelsUpdatedEvent() = 0;
};

}  // namespace ZBGameplay
