#pragma once

namespace ZBAudio {

// Registers the audio interface, sound list, clip references, the automatic button
// sound and the mixer's records for content. Safe to call more than once.
void RegisterAudioTypes();

}  // namespace ZBAudio
