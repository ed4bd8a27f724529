#pragma once
// Registers the timeline with the content registry: PlayableDirector, the timeline
// asset record ("Timeline"), the binding record and the enumerations DirectorWrapMode
// and DirectorUpdateMode. Track kinds are registered by whoever defines them
// (RegisterTrackType). Calls RegisterRenderTypes() too (fog modes, materials). Safe to
// call more than once.

namespace Engine {

void RegisterTimelineTypes();

}  // namespace Engine
