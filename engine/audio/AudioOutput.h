#pragma once
// Where sound goes. The audio model (clips, sources, mixer groups and snapshots) keeps
// the state the game sees and tells its world's output what to play; the desktop
// backend installs an output that plays through the sound card, and without one the
// world has a silent output that takes the same calls and plays nothing.
//
//   AudioOutput& out = AudioOutput::Of(world);
//   const MixerGroupId music = out.CreateMixerGroup("Music");
//   const AudioSourceId source = out.CreateSource();
//   out.SetSourceSettings(source, {.volume = 0.8f, .loop = true, .group = music});
//   out.Play(source, "Sounds/MusicMain");
//
// Clips are resource paths below content/resources without their extension (a .wav
// or .ogg file). A clip that is missing or cannot be read is logged once and plays as
// silence; everything else plays on. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace Engine {

class World;

// 0 is no source.
using AudioSourceId = std::uint32_t;
// 0 is the master group, which every other group feeds.
using MixerGroupId = std::uint32_t;
inline constexpr MixerGroupId kMasterMixerGroup = 0;

struct AudioSourceSettings {
    float volume = 1.0f;  // 0..1, before the group volumes
    float pitch = 1.0f;   // playback speed; applies from the next Play
    bool loop = false;    // applies from the next Play
    MixerGroupId group = kMasterMixerGroup;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // The world's output: the one installed, or a silent one made on first use.
    static AudioOutput& Of(World& world);
    // Makes `output` the world's output (replacing the one there); it lives as long
    // as the world or until replaced. Groups and sources made on the old output are not
    // carried over: install before the audio model makes any (the app does so before
    // the first scene loads).
    static void Install(World& world, std::unique_ptr<AudioOutput> output);

    // ---- mixer groups: a group's volume multiplies into every source routed to it
    // and into the groups below it.
    virtual MixerGroupId CreateMixerGroup(std::string_view name, MixerGroupId parent = kMasterMixerGroup) = 0;
    virtual void SetGroupVolume(MixerGroupId group, float volume) = 0;
    virtual float GroupVolume(MixerGroupId group) const = 0;

    // ---- sources
    virtual AudioSourceId CreateSource() = 0;
    // Stops it and forgets it; the id is not used again.
    virtual void DestroySource(AudioSourceId source) = 0;
    virtual void SetSourceSettings(AudioSourceId source, const AudioSourceSettings& settings) = 0;
    virtual AudioSourceSettings SourceSettings(AudioSourceId source) const = 0;
    // Starts `clip` from its beginning after `delaySeconds`, replacing what the source
    // played (its one-shots keep going).
    virtual void Play(AudioSourceId source, std::string_view clip, double delaySeconds = 0.0) = 0;
    // Plays `clip` once over whatever the source plays, at `volume` times the source's
    // group volumes (not the source's own volume).
    virtual void PlayOneShot(AudioSourceId source, std::string_view clip, float volume = 1.0f) = 0;
    virtual void Stop(AudioSourceId source) = 0;
    virtual void Pause(AudioSourceId source) = 0;
    virtual void Resume(AudioSourceId source) = 0;
    // Started (or waiting out its delay) and not yet finished or stopped. The silent
    // output cannot tell when a clip ends: there a non-looping clip plays until stopped.
    virtual bool IsPlaying(AudioSourceId source) const = 0;

    // The clip's length in seconds; none when it is unknown (silent output) or the
    // clip cannot be read.
    virtual std::optional<double> ClipLength(std::string_view clip) = 0;

    // Called once per frame with the frame's real time (delayed starts).
    virtual void Update(double unscaledDeltaSeconds) = 0;
};

}  // namespace Engine
