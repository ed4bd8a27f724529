#pragma once
// The output of a world without sound (headless runs, tests): it keeps the mixer and
// source state an audible output keeps, so what the game asks reads back the same,
// and plays nothing. Given a content root it finds each clip's file as the audible
// output does (a missing or unreadable one is logged once and does not play) and
// reads a WAV clip's length from its header, so a clip ends when it would have ended
// on the speaker. Without a root, or for a clip whose length it cannot tell, a
// non-looping clip counts as playing until it is stopped.

#include <filesystem>
#include <optional>
#include <unordered_map>

#include "engine/audio/AudioMixState.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/ClipCatalogue.h"

namespace Engine {

class SilentAudioOutput final : public AudioOutput {
public:
    SilentAudioOutput() = default;
    explicit SilentAudioOutput(std::filesystem::path contentRoot) : m_clips(std::in_place, std::move(contentRoot)) {}

    MixerGroupId CreateMixerGroup(std::string_view name, MixerGroupId parent = kMasterMixerGroup) override;
    void SetGroupVolume(MixerGroupId group, float volume) override;
    float GroupVolume(MixerGroupId group) const override;

    AudioSourceId CreateSource() override;
    void DestroySource(AudioSourceId source) override;
    void SetSourceSettings(AudioSourceId source, const AudioSourceSettings& settings) override;
    AudioSourceSettings SourceSettings(AudioSourceId source) const override;
    void Play(AudioSourceId source, std::string_view clip, double delaySeconds = 0.0) override;
    void PlayOneShot(AudioSourceId source, std::string_view clip, float volume = 1.0f) override;
    void Stop(AudioSourceId source) override;
    void Pause(AudioSourceId source) override;
    void Resume(AudioSourceId source) override;
    bool IsPlaying(AudioSourceId source) const override;
    std::optional<double> ClipLength(std::string_view clip) override;
    void Update(double unscaledDeltaSeconds) override;

private:
    AudioMixState m_state;
    std::optional<ClipCatalogue> m_clips;
    // Seconds each playing non-looping clip of known length has left after its delay.
    std::unordered_map<AudioSourceId, double> m_remaining;
};

}  // namespace Engine
