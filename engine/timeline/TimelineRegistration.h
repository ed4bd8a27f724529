#pragma once
// Registers the timeline with the content registry: PlayableDirector, the timeline
// asset record ("Timeline"), the binding record, the track kinds FogTrack,
// MaterialPropertyTrack and NestedTimelineTrack with their clip records, and the
// enumerations DirectorWrapMode, DirectorUpdateMode and NestedPlayMode. Calls
// RegisterRenderTypes() too (fog modes, materials). Safe to call more than once.

namespace Engine {

void RegisterTimelineTypes();

}  // namespace Engine
