#pragma once
// The audio service: one channel per mixer group (channel number = the group's place
// in the mixer: master, music, effects, then the project's own), the music and effects
// switches, and the snapshot that applies them. The switches are kept in the "Audio"
// save bucket; applying them moves the mixer to one of the interface's four
// snapshots, so a switched-off group is silent on the speaker and reads so headless.
//
// Every clip started is logged at debug level ("play <clip> channel <n>"), so a
// headless run shows what would have sounded.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/audio/AudioClipReference.h"
#include "engine/audio/AudioMixer.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Ref.h"

namespace Engine {
class World;
}

namespace ZBCore {
class SaveDataManager;
}

namespace ZBAudio {

class AudioChannel;
class AudioInterface;
class AudioSoundList;

class AudioManager {
public:
    static constexpr int CHANNEL_ONESHOT = -1;
    static constexpr int CHANNEL_MASTER = 0;
    static constexpr int CHANNEL_MUSIC = 1;
    static constexpr int CHANNEL_SFX = 2;

    // `saveData` keeps the switches; without one they start on and are not kept.
    AudioManager(Engine::World& world, ZBCore::SaveDataManager* saveData);
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;
    ~AudioManager();

    // Builds the channels and applies the saved switches; nothing without `del`.
    void Initialise(const AudioInterface* del);

    bool MusicEnabled() const { return m_musicEnabled; }
    void SetMusicEnabled(bool enabled);
    bool SFXEnabled() const { return m_sfxEnabled; }
    void SetSFXEnabled(bool enabled);
    const AudioSoundList* GetAudioSoundList() const;

    void Play(const AudioClipReference& clipRef, int channel = 0, std::uint64_t delay = 0, bool force = true,
              bool looping = false, const std::function<void()>& callback = {}, float pitch = 1.0f);
    void PlayOneShot(const AudioClipReference& clip, int channel = -1, float volume = 1.0f, float pitch = 1.0f);
    void Stop(int channel = 0);
    // At once for `time` <= 0, else a linear fade of the channel's source volume in
    // scaled time on the shared routine host.
    void SetChannelVolumeInTime(int channel, float volume, float time);
    void SetLooping(int channel, bool looping);
    // The channel; null (logged) for a number outside the channel list.
    AudioChannel* GetChannel(int channel) const;
    Engine::AudioSourceId GetAudioSourceForChannel(int channel) const;
    void PauseChannel(int channel, float time = 0.0f);
    void UnpauseChannel(int channel, float time = 0.0f);
    // Plays the clip once on a source of its own, which goes when the clip ends. There
    // is no positional sound: where it plays does not change how it sounds.
    void PlayClipAtPoint(const AudioClipReference& clip, const Engine::Vector3& position);

    // Advertisement hooks; no advertisement source calls them in this game.
    void MuteForAds() {}
    void HandleAdStartedShow() {}
    void HandleAdShown(bool) {}
    void HandleAdFailedShow() {}

    int ChannelCount() const { return static_cast<int>(m_channels.size()); }
    // The live mixer; null before Initialise.
    const Engine::AudioMixer* Mixer() const { return m_mixer.get(); }

private:
    void UpdateChannels();
    void SaveSwitches();
    bool InRange(int channel) const { return channel >= 0 && channel < ChannelCount(); }

    Engine::World& m_world;
    ZBCore::SaveDataManager* m_saveData;
    const AudioInterface* m_delegate = nullptr;
    std::unique_ptr<Engine::AudioMixer> m_mixer;
    std::vector<Engine::Ref<AudioChannel>> m_channels;
    bool m_sfxEnabled = true;
    bool m_musicEnabled = true;
    // Kept for the pause and one-shot variants that are not used.
    float m_musicPausePosition = 0.0f;
    std::int32_t m_oneShotIndex = 0;
};

}  // namespace ZBAudio
