#include "game/timeline/TimelineGameRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineRegistration.h"
#include "game/timeline/LevelTimelineController.h"

namespace ZBGameplay {

void RegisterTimelineGameTypes() {
    Engine::RegisterTimelineTypes();
    Engine::RegisterComponent<LevelTimelineController>("LevelTimelineController")
        .Field("m_timelinePlayer", &LevelTimelineController::m_timelinePlayer)
        .Field("m_moralityNormalised", &LevelTimelineController::m_moralityNormalised)
        .Field("m_transitionLerp", &LevelTimelineController::m_transitionLerp)
        .Field("m_updateInEditMode", &LevelTimelineController::m_updateInEditMode);
}

}  // namespace ZBGameplay
