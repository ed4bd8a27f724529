/*
 * Gives callers short playback calls whose defaults choose the channel, 2 for effects and 1 for
 * music, and passes them to one mixer pointer. That pointer is set once at construction and is not
 * deleted here, so the mixer must outlive this object.
 */
#pragma once
// The audio group: channels over the mixer and the two player switches. Without the
// service nothing plays and the switches read off.

#include <cstdint>
#include <functional>

#include "core/audio/AudioClipReference.h"
#include "core/registry/ServicesFwd.h"

namespace ZBCore {

class AudioAccess {
public:
    explicit AudioAccess(ZBAudio::AudioManager* audioManager) : m_audioManager(audioManager) {}

    void PlaySFX(const ZBAudio::AudioClipReference& clipRef, std::uint64_t delay = 0, bool force = true,
                 bool looping = false, const std::function<void()>& callback = {}, int channel = 2, float pitch = 1.0f);
    // Looping is the fourth argument, so PlayMusic(clip, 0, true, true) loops on channel 1 with no
    // delay.
    void PlayMusic(const ZBAudio::AudioClipReference& clipRef, std::uint64_t delay = 0, bool force = true,
                   bool looping = false, const std::function<void()>& callback = {}, int channel = 1,
                   float pitch = 1.0f);
    void PlayOneShotSFX(const ZBAudio::AudioClipReference& clip, float volume = 1.0f, int channel = 2,
                        float pitch = 1.0f);
    void SetChannelVolume(int channel, float volume);
    void SetChannelVolumeInTime(int channel, float volume, float time);
    // A bare Stop() addresses channel 2, the effects default; stopping music started with the
    // defaults needs Stop(1).
    void Stop(int channel = 2);
    const ZBAudio::AudioSoundList* AudioSoundList() const;
    bool SFXEnabled() const;
    void SetSFXEnabled(bool enabled);
    bool MusicEnabled() const;
    void SetMusicEnabled(bool enabled);

    bool HasService() const { return m_audioManager != nullptr; }
    // May be null, so callers going round this class must check it themselves.
    ZBAudio::AudioManager* GetAudioManager() const { return m_audioManager; }

private:
    ZBAudio::AudioManager* m_audioManager;
};

}  // namespace ZBCore
