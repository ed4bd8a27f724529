#pragma once
// The level source authored in the editor: a simple list (order LEVELS) or a multi
// list (the other orders), on the same object as the LevelOrderManager. Past the end
// of its list the last m_loopedLevelBuffer levels repeat.
//
// Content: {"type": "LevelDataLocal", "m_loopedLevelBuffer": 5,
//           "m_simpleList": {"resource": "Levels/SimpleLevels"},
//           "m_multiList": {"resource": "Levels/LifeStages"}}

#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/progress/ILevelData.h"
#include "game/scenes/MultiSceneListData.h"
#include "game/scenes/SimpleSceneListData.h"

namespace ZBGameplay {

class LevelDataLocal : public Engine::Component, public ILevelData {
public:
    static constexpr int MIN_LOOPED_LEVEL_BUFFER = 1;
    static constexpr int MAX_LOOPED_LEVEL_BUFFER = 99999;

    // Stores the order and cuts the loop buffer down to the list in use.
    void Awake() override;

    std::vector<std::string> GetScenesInternal(int level, int stage) override;
    int LoopedLevelBuffer() override { return m_loopedLevelBuffer; }
    int GetLevelSizeInternal(int level) override;
    std::string GetUniqueIdInternal(int level, int stage) override;
    void SetOrder(OrderType order) override;
    // Local lists carry no backend documents: logged, null.
    std::shared_ptr<GameRequests::Level> GetLevel(int level, int stage) override;
    int GetLevelCount() override;
    // Local lists are not filtered.
    void ApplyDataFilter(const FilterByClientId& filter) override;
    Engine::Event<>& LevelsUpdatedEvent() override { return m_levelsUpdatedEvent; }

    OrderType Order() const { return m_order; }

    // Editor-set. The buffer is kept within 1..99999 when read from content.
    std::int32_t m_loopedLevelBuffer = 1;
    std::shared_ptr<SimpleSceneListData> m_simpleList;
    std::shared_ptr<MultiSceneListData> m_multiList;
    std::int32_t m_randomSeedFudge = 0;
    OrderType m_order = OrderType::LEVELS;

private:
    void ClampLoopedLevelBuffer();
    // The scenes of the looped multi-list level; empty without a list.
    std::vector<SceneReference> MultiLevelScenes(int level) const;

    Engine::Event<> m_levelsUpdatedEvent;
};

}  // namespace ZBGameplay
