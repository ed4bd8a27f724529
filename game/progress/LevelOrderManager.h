#pragma once
// Answers which scenes make up a level's stage, how many stages a level has and the
// scenario key of a stage, by asking the level source bound at set-up (the
// LevelDataLocal on the same object).
//
// Content: {"type": "LevelOrderManager", "m_order": "LEVELS_WITH_STAGES"}

#include <memory>
#include <string>
#include <vector>

#include "core/singleton/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "game/progress/ILevelData.h"
#include "game/progress/OrderType.h"

namespace ZBGameplay {

class LevelDataLocal;

class LevelOrderManager : public ZBCore::MonoSingleton<LevelOrderManager> {
public:
    // Binds the LevelDataLocal of this object and hands it the order.
    void Init() override;

    OrderType Order() const { return m_order; }
    // The bound source, or null.
    ILevelData* LevelData() const;
    // Binds another source (the backend's, say; its owner keeps it alive while bound)
    // and hands it the order.
    void SetLevelData(ILevelData* levelData);

    std::vector<std::string> GetScenes(int level, int stage) const;
    int GetLevelSize(int level) const;
    std::string GetUniqueId(int level, int stage) const;
    std::shared_ptr<GameRequests::Level> GetLevel(int level, int stage) const;
    int GetlevelCount() const;
    int LoopedLevelBuffer() const;
    std::vector<std::shared_ptr<GameRequests::Level>> GetAllLevels() const;
    void SetLevelDataFilter(FilterByClientId filter);
    // "l{level}s{stage}": the key the stage's scenes are loaded and unloaded under.
    static std::string GetSenarioKey(int level, int stage);

    // Editor-set.
    OrderType m_order = OrderType::LEVELS;

private:
    // The bound source, or null after logging that none is bound.
    ILevelData* Source(const char* operation) const;

    // Not owned. The local source is a component and is watched through a Ref, so a
    // destroyed one reads as unbound.
    ILevelData* m_levelData = nullptr;
    Engine::Ref<LevelDataLocal> m_localData;
    bool m_boundToLocal = false;
    FilterByClientId m_levelDataFilter;
};

}  // namespace ZBGameplay
