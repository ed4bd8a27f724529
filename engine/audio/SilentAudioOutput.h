#pragma once
// The output of a world without sound (headless runs, tests): it keeps the mixer and
// source state an audible output keeps, so what the game asks reads back the same,
// and plays nothing. It cannot know clip lengths, so a non-looping clip counts as
// playing until it is stopped.

#include "engine/audio/AudioMixState.h"
#include "engine/audio/AudioOutput.h"

namespace Engine {

class SilentAudioOutput final : public AudioOutput {
public:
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
};

}  // namespace Engine
