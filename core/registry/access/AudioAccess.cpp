/*
 * Forwards playback, volume and switch calls to the audio manager, reordering arguments where the
 * two signatures differ. Each method checks the pointer first, so a missing manager means no
 * sound, a null sound list and switches that read false.
 */
#include "core/registry/access/AudioAccess.h"

#include "core/audio/AudioManager.h"

namespace ZBCore {

void AudioAccess::PlaySFX(const ZBAudio::AudioClipReference& clipRef, std::uint64_t delay, bool force, bool looping,
                          const std::function<void()>& callback, int channel, float pitch) {
    // The channel moves from sixth place to second here. Channel and delay are both integers, so
    // swapping them would still compile and would play on the wrong channel. Without a manager the
    // callback is not run.
    if (m_audioManager) m_audioManager->Play(clipRef, channel, delay, force, looping, callback, pitch);
}

void AudioAccess::PlayMusic(const ZBAudio::AudioClipReference& clipRef, std::uint64_t delay, bool force, bool looping,
                            const std::function<void()>& callback, int channel, float pitch) {
    // Same call as PlaySFX; only the default channel in the header separates music from effects.
    if (m_audioManager) m_audioManager->Play(clipRef, channel, delay, force, looping, callback, pitch);
}

void AudioAccess::PlayOneShotSFX(const ZBAudio::AudioClipReference& clip, float volume, int channel, float pitch) {
    // Channel goes before volume here, the reverse of this method's own order; int and float
    // convert silently, so a mix-up would compile.
    if (m_audioManager) m_audioManager->PlayOneShot(clip, channel, volume, pitch);
}

void AudioAccess::SetChannelVolume(int channel, float volume) {
    // An immediate change is a timed one with a duration of zero.
    if (m_audioManager) m_audioManager->SetChannelVolumeInTime(channel, volume, 0.0f);
}

void AudioAccess::SetChannelVolumeInTime(int channel, float volume, float time) {
    if (m_audioManager) m_audioManager->SetChannelVolumeInTime(channel, volume, time);
}

void AudioAccess::Stop(int channel) {
    if (m_audioManager) m_audioManager->Stop(channel);
}

const ZBAudio::AudioSoundList* AudioAccess::AudioSoundList() const {
    return m_audioManager ? m_audioManager->GetAudioSoundList() : nullptr;
}

bool AudioAccess::SFXEnabled() const {
    return m_audioManager && m_audioManager->SFXEnabled();
}

void AudioAccess::SetSFXEnabled(bool enabled) {
    if (m_audioManager) m_audioManager->SetSFXEnabled(enabled);
}

bool AudioAccess::MusicEnabled() const {
    return m_audioManager && m_audioManager->MusicEnabled();
}

void AudioAccess::SetMusicEnabled(bool enabled) {
    if (m_audioManager) m_audioManager->SetMusicEnabled(enabled);
}

}  // namespace ZBCore
