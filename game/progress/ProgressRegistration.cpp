/*
 * Makes the level-order enumeration, the progress components and the save interface known to the
 * engine under the names that content files use. The strings are the contract with that content:
 * renaming one here breaks files that still spell the old name.
 */
#include "game/progress/ProgressRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/LevelDataLocal.h"
#include "game/progress/LevelOrderManager.h"
#include "game/progress/OrderType.h"
#include "game/progress/ProjectSaveDataInterface.h"
#include "game/scenes/SceneRegistration.h"

namespace ZBGameplay {

void RegisterProgressTypes() {
    RegisterSceneTypes();  // the scene lists the local level source reads

    // LevelOrderManager::m_order is of this type, so content writes "LEVELS_WITH_STAGES" rather
    // than the number 1.
    Engine::RegisterEnum<OrderType>("OrderType",
                                    {{"LEVELS", OrderType::LEVELS},
                                     {"LEVELS_WITH_STAGES", OrderType::LEVELS_WITH_STAGES},
                                     {"LEVELS_WITH_CHUNKS", OrderType::LEVELS_WITH_CHUNKS},
                                     {"LEVELS_WITH_STAGE_WITH_CHUNKS", OrderType::LEVELS_WITH_STAGE_WITH_CHUNKS}});
    Engine::RegisterComponent<GameProgressManager>("GameProgressManager");
    // Only the members listed with Field are bound to a content key; a new editor-set member needs
    // its own entry here.
    Engine::RegisterComponent<LevelOrderManager>("LevelOrderManager").Field("m_order", &LevelOrderManager::m_order);
    Engine::RegisterComponent<LevelDataLocal>("LevelDataLocal")
        .Field("m_loopedLevelBuffer", &LevelDataLocal::m_loopedLevelBuffer)
        .Field("m_simpleList", &LevelDataLocal::m_simpleList)
        .Field("m_multiList", &LevelDataLocal::m_multiList)
        .Field("m_randomSeedFudge", &LevelDataLocal::m_randomSeedFudge)
        .Field("m_order", &LevelDataLocal::m_order);
    Engine::RegisterComponent<ProjectSaveDataInterface>("ProjectSaveDataInterface");
}

}  // namespace ZBGameplay
