#pragma once
// One numbered channel: a sound source on its own object (kept across scene loads)
// routed to one mixer group. Play replaces what the channel plays and calls the
// channel's callback when the clip's length has passed; one-shots overlap it.

#include <cstdint>
#include <functional>

#include "core/audio/AudioClipReference.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace ZBAudio {

class AudioChannel : public Engine::Component {
public:
    // Adds the channel's source, routed to `mixerGroup`.
    void Init(const Engine::AudioMixerGroup& mixerGroup);
    // The base volume every later Play multiplies into the clip's own volume.
    void SetVolume(float volume = 1.0f) { m_baseVolume = volume; }
    float GetVolume() const { return m_baseVolume; }
    bool GetChannelPaused() const { return m_channelPaused; }
    void SetLooping(bool looping);
    // `delay` counts samples at 44 100 Hz.
    void Play(const AudioClipReference& clip, std::uint64_t delay, bool force, bool looping,
              std::function<void()> callback, float pitch);
    void PlayOneShot(const AudioClipReference& clip, float volume, float pitch);
    void Stop();
    Engine::AudioSourceId GetAudioSource() const { return m_audioSource; }
    const Engine::AudioMixerGroup& GetAudioMixerGroup() const { return m_audioMixerGroup; }
    // Pause and resume happen at once whatever `time` is: no fading variant is used.
    void Pause(float time = 0.0f);
    void Unpause(float time = 0.0f);

    // The source's own volume, as a fade writes it.
    void SetSourceVolume(float volume);
    float SourceVolume() const;
    bool IsPlaying() const;
    // The running fade, so a new one replaces it.
    Engine::RoutineHandle m_pauseFn;

    void OnDestroy() override;

    static constexpr double SAMPLES_PER_SECOND = 44100.0;

private:
    Engine::AudioOutput& Output() const;
    void CallCallback();

    float m_baseVolume = 1.0f;
    Engine::AudioSourceId m_audioSource = 0;
    std::function<void()> m_callback;
    Engine::AudioMixerGroup m_audioMixerGroup;
    bool m_channelPaused = false;
};

}  // namespace ZBAudio
