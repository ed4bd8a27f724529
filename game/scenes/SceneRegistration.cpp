/*
 * Binds type and field names used in authored content to the C++ types and members that receive
 * them. Types from the path, physics and config modules are registered first, then the scene
 * records, then the components placed on scene objects. The strings are the content's side of the
 * contract: renaming one here means renaming it in the data too, while a C++ member can be renamed
 * freely if its string stays.
 */
#include "game/scenes/SceneRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/paths/PathRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "game/config/ConfigRegistration.h"
#include "game/scenes/EndChunkController.h"
#include "game/scenes/MultiSceneListData.h"
#include "game/scenes/PathChunksRoot.h"
#include "game/scenes/ProjectSceneRoot.h"
#include "game/scenes/SceneHandler.h"
#include "game/scenes/SceneReference.h"
#include "game/scenes/SceneRoot.h"
#include "game/scenes/SceneRootHierarchy.h"
#include "game/scenes/SimpleSceneListData.h"
#include "game/scenes/SpawnPoint.h"

namespace ZBGameplay {

void RegisterSceneTypes() {
    Engine::RegisterPathTypes();
    Engine::RegisterPhysicsTypes();  // the stages' trigger colliders
    RegisterConfigTypes();           // the multi list's difficulty data

    // Records go from the inside out: SceneReference comes before the level entries that hold it,
    // and each LevelEntry before the list that holds a vector of them.
    Engine::RegisterRecord<SceneReference>("SceneReference").Field("m_name", &SceneReference::m_name);
    Engine::RegisterRecord<SimpleSceneListData::LevelEntry>("SimpleSceneListData.LevelEntry")
        .Field("scene", &SimpleSceneListData::LevelEntry::scene);
    Engine::RegisterRecord<SimpleSceneListData>("SimpleSceneListData")
        .Field("startScene", &SimpleSceneListData::startScene)
        .Field("finalScene", &SimpleSceneListData::finalScene)
        .Field("levels", &SimpleSceneListData::levels);
    Engine::RegisterRecord<MultiSceneListData::LevelEntry>("MultiSceneListData.LevelEntry")
        .Field("clientId", &MultiSceneListData::LevelEntry::clientId)
        .Field("scenes", &MultiSceneListData::LevelEntry::scenes);
    Engine::RegisterRecord<MultiSceneListData>("MultiSceneListData")
        .Field("isDifficultyScaleData", &MultiSceneListData::isDifficultyScaleData)
        .Field("stageDifficultyData", &MultiSceneListData::stageDifficultyData)
        .Field("startScene", &MultiSceneListData::startScene)
        .Field("inbetweenScene", &MultiSceneListData::inbetweenScene)
        .Field("finalScene", &MultiSceneListData::finalScene)
        .Field("levels", &MultiSceneListData::levels);

    // Only the two authored settings are exposed. The running position and forward, and the lists
    // of loaded scenes, are runtime state that content cannot set.
    Engine::RegisterComponent<SceneHandler>("SceneHandler")
        .Field("m_sceneStartOffset", &SceneHandler::m_sceneStartOffset)
        .Field("m_useOrientation", &SceneHandler::m_useOrientation);
    Engine::RegisterComponent<SceneRoot>("SceneRoot")
        .Field("m_endPosition", &SceneRoot::m_endPosition)
        .Field("m_startPosition", &SceneRoot::m_startPosition)
        .Field("m_endPointForward", &SceneRoot::m_endPointForward);
    // Registered without fields: content can attach it by type name but has nothing to configure.
    // PathChunksRoot and SpawnPoint below are registered the same way.
    Engine::RegisterComponent<SceneRootHierarchy>("SceneRootHierarchy");
    Engine::RegisterComponent<ProjectSceneRoot>("ProjectSceneRoot").Field("m_spline", &ProjectSceneRoot::m_spline);
    Engine::RegisterComponent<PathChunksRoot>("PathChunksRoot");
    Engine::RegisterComponent<SpawnPoint>("SpawnPoint");
    Engine::RegisterComponent<EndChunkController>("EndChunkController")
        .Field("m_hellPlatform", &EndChunkController::m_hellPlatform)
        .Field("m_heavenPlatform", &EndChunkController::m_heavenPlatform);
}

}  // namespace ZBGameplay
