/*
 * Ties the timeline classes of the game to the text names that content uses for them. The engine's
 * own timeline types are registered first, then the enum and clip records, then the track types,
 * and last the controller component. Each field pairs a string key with a member pointer, so a
 * member can be renamed freely in code, while changing its string breaks content that uses the old
 * key.
 */
#include "game/timeline/TimelineGameRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineRegistration.h"
#include "engine/timeline/TrackTypeRegistry.h"
#include "game/timeline/LevelTimelineController.h"
#include "game/timeline/PlayableFog.h"
#include "game/timeline/PlayableMaterial.h"
#include "game/timeline/PlayableTimeline.h"

namespace ZBGameplay {

void RegisterTimelineGameTypes() {
    Engine::RegisterTimelineTypes();
    Engine::RegisterEnum<PlayMode>("PlayMode",
                                   {{"Synchronous", PlayMode::Synchronous}, {"Asynchronous", PlayMode::Asynchronous}});
    Engine::RegisterRecord<PlayableFogAsset>("PlayableFogAsset")
        .Field("fogColor", &PlayableFogAsset::fogColor)
        .Field("fogMode", &PlayableFogAsset::fogMode)
        .Field("fogDensity", &PlayableFogAsset::fogDensity)
        .Field("fogStartDistance", &PlayableFogAsset::fogStartDistance)
        .Field("fogEndDistance", &PlayableFogAsset::fogEndDistance);
    Engine::RegisterRecord<PlayableMaterialAsset>("PlayableMaterialAsset")
        .Field("propertyName", &PlayableMaterialAsset::propertyName)
        .Field("propertyType", &PlayableMaterialAsset::propertyType)
        .Field("color", &PlayableMaterialAsset::color)
        .Field("value", &PlayableMaterialAsset::value);
    // start and end come from the clip itself when the track is built.
    Engine::RegisterRecord<PlayableTimelineAsset>("PlayableTimelineAsset")
        .Field("playMode", &PlayableTimelineAsset::playMode);
    Engine::RegisterTrackType<FogTrackAsset>("FogTrackAsset");
    // This field is the fallback that CreateMixer takes when the director's binding yields no
    // material.
    Engine::RegisterTrackType<MaterialTrackAsset>("MaterialTrackAsset")
        .Field("material", &MaterialTrackAsset::material);
    // No field of its own: the director it drives comes only from the binding.
    Engine::RegisterTrackType<TimelineTrackAsset>("TimelineTrackAsset");
    // The member pointers are formed outside the class, so these members must stay accessible here
    // despite their m_ prefix.
    Engine::RegisterComponent<LevelTimelineController>("LevelTimelineController")
        .Field("m_timelinePlayer", &LevelTimelineController::m_timelinePlayer)
        .Field("m_moralityNormalised", &LevelTimelineController::m_moralityNormalised)
        .Field("m_transitionLerp", &LevelTimelineController::m_transitionLerp)
        .Field("m_updateInEditMode", &LevelTimelineController::m_updateInEditMode);
}

}  // namespace ZBGameplay
