/*
 * Makes the three session managers available to content under their class names. GameManager alone
 * exposes fields, the two scene references that its Init and GenerateControlPoint use.
 */
#include "game/flow/FlowRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/paths/PathSpline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRegistration.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayerManager.h"

namespace ZBGameplay {

void RegisterFlowTypes() {
    Engine::RegisterUITypes();  // the root canvas the session controller is given
    // If m_pathConnectionsRoot is left unset, generated connections stay at the scene's top level
    // and a warning is logged.
    Engine::RegisterComponent<GameManager>("GameManager")
        .Field("m_canvas", &GameManager::m_canvas)
        .Field("m_pathConnectionsRoot", &GameManager::m_pathConnectionsRoot);
    Engine::RegisterComponent<LevelManager>("LevelManager");
    Engine::RegisterComponent<PlayerManager>("PlayerManager");
}

}  // namespace ZBGameplay
