#pragma once
// The audible audio output: sources play through SDL_mixer, each start on a mixer
// channel of its own, at the source's volume times its mixer groups' volumes (a
// group change reaches what is already playing). Pitch resamples the clip when it
// starts. Clips are decoded on first use and kept; one that is missing or cannot be
// read is logged once and stays silent while the rest plays on.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixState.h"
#include "engine/audio/AudioOutput.h"
#include "engine/desktop/SdlHandles.h"

namespace Engine::Desktop {

class SoundOutput final : public AudioOutput {
public:
    // Opens the sound device; without one, logs a line and answers a silent output.
    static std::unique_ptr<AudioOutput> Open(std::filesystem::path contentRoot);
    ~SoundOutput() override;
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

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
    struct Voice {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
        std::uint64_t serial = 0;  // which start on the channel this is
        AudioSourceId source = 0;
        float volume = 1.0f;  // a one-shot's own volume; sources use their settings
        bool oneShot = false;
    };

    explicit SoundOutput(std::filesystem::path contentRoot);

    Mix_Chunk* Clip(const std::string& clip);
    Mix_Chunk* PitchedClip(const std::string& clip, float pitch);
    void DropIdlePitchedCopies();
    // Starts `chunk` on a free channel; a voice with channel -1 when none can be had.
    Voice StartChannel(Mix_Chunk& chunk, bool loop);
    void Start(AudioSourceId source, AudioMixState::Source& state);
    void HaltVoice(AudioSourceId source);
    bool VoiceAlive(const Voice& voice) const;
    void ApplyVolume(const Voice& voice) const;
    void ApplyAllVolumes() const;

    std::filesystem::path m_contentRoot;
    AudioMixState m_state;
    std::map<std::string, ChunkHandle> m_clips;  // a clip that failed keeps a null entry
    std::map<std::pair<std::string, int>, ChunkHandle> m_pitched;
    std::map<AudioSourceId, Voice> m_voices;  // what each source plays
    std::vector<Voice> m_oneShots;
    std::vector<std::uint64_t> m_channelSerial;  // per mixer channel: its latest start
    std::uint64_t m_nextSerial = 1;
    int m_frequency = 44100;
    Uint16 m_format = AUDIO_S16SYS;
    int m_channels = 2;
};

}  // namespace Engine::Desktop
