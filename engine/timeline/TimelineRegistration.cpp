/*
 * Ties the names used in content to the timeline's C++ enums, records and director component. It
 * is a single run of registrations: the render types, then the enums and records, then the
 * component. The strings are the content side of each pair and the member pointers the C++ side,
 * so a member can be renamed freely while changing a string breaks content that uses it.
 */
#include "engine/timeline/TimelineRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentField.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistration.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TrackTypeRegistry.h"

namespace Engine {

void RegisterTimelineTypes() {
    // TrackBinding below has a material field, so the render types are registered along with the
    // timeline's own.
    RegisterRenderTypes();
    RegisterEnum<DirectorWrapMode>(
        "DirectorWrapMode",
        {{"Hold", DirectorWrapMode::Hold}, {"Loop", DirectorWrapMode::Loop}, {"None", DirectorWrapMode::None}});
    RegisterEnum<DirectorUpdateMode>("DirectorUpdateMode", {{"GameTime", DirectorUpdateMode::GameTime},
                                                            {"UnscaledGameTime", DirectorUpdateMode::UnscaledGameTime},
                                                            {"Manual", DirectorUpdateMode::Manual}});
    RegisterRecord<TimelineAsset>("Timeline")
        .Field("duration", &TimelineAsset::m_duration)
        .Field("tracks", &TimelineAsset::m_tracks);
    RegisterRecord<TrackBinding>("TimelineBinding")
        .Field("track", &TrackBinding::track)
        .Field("object", &TrackBinding::object)
        .Field("material", &TrackBinding::material);

    // These keys keep the m_ prefix, unlike the record keys above, because content spells them
    // that way, as in "m_bindings".
    RegisterComponent<PlayableDirector>("PlayableDirector")
        .Field("m_playableAsset", &PlayableDirector::m_playableAsset)
        .Field("m_playOnAwake", &PlayableDirector::m_playOnAwake)
        .Field("m_extrapolationMode", &PlayableDirector::m_extrapolationMode)
        .Field("m_timeUpdateMode", &PlayableDirector::m_timeUpdateMode)
        .Field("m_initialTime", &PlayableDirector::m_initialTime)
        .Field("m_bindings", &PlayableDirector::m_bindings);
}

}  // namespace Engine
