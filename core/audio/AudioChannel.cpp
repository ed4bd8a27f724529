/*
 * Drives one output source by its id, which Init must create before the other calls mean anything.
 * Play stores the callback, writes the source's settings, starts a wait on the shared routine host
 * and then starts the clip; when the wait ends, the routine comes back through CallCallback.
 * Settings are changed by reading them, altering the fields concerned and writing the whole set
 * back, so the rest keep their values.
 */
#include "core/audio/AudioChannel.h"

#include <utility>

#include "core/routines/CoroutineHelper.h"
#include "engine/scene/Ref.h"

namespace ZBAudio {

namespace {

// Scaled time, as long as the clip; pitch and delay do not count.
Engine::Routine WaitForClipEnd(float seconds, Engine::Ref<AudioChannel> channel, void (AudioChannel::*call)()) {
    co_await Engine::WaitForSeconds{seconds};
    // The channel may have gone during the wait, so it is looked up again through the Ref and the
    // call is dropped when there is none.
    if (AudioChannel* live = channel.Get()) (live->*call)();
}

}  // namespace

Engine::AudioOutput& AudioChannel::Output() const {
    return Engine::AudioOutput::Of(GetWorld());
}

void AudioChannel::Init(const Engine::AudioMixerGroup& mixerGroup) {
    m_audioMixerGroup = mixerGroup;
    Engine::AudioOutput& output = Output();
    // Id 0 means no source yet. A second Init keeps the source it has and only routes it to the
    // new group.
    if (m_audioSource == 0) m_audioSource = output.CreateSource();
    Engine::AudioSourceSettings settings = output.SourceSettings(m_audioSource);
    settings.group = mixerGroup.id;
    output.SetSourceSettings(m_audioSource, settings);
}

void AudioChannel::SetLooping(bool looping) {
    Engine::AudioSourceSettings settings = Output().SourceSettings(m_audioSource);
    settings.loop = looping;
    Output().SetSourceSettings(m_audioSource, settings);
}

void AudioChannel::Play(const AudioClipReference& clip, std::uint64_t delay, bool force, bool looping,
                        std::function<void()> callback, float pitch) {
    if (clip.audioClip.empty()) return;
    Engine::AudioOutput& output = Output();
    // Leaving before anything is stored means a refused clip also leaves the playing clip's
    // callback in place.
    if (output.IsPlaying(m_audioSource) && !force) return;

    m_callback = std::move(callback);
    Engine::AudioSourceSettings settings = output.SourceSettings(m_audioSource);
    settings.pitch = pitch;
    // A clip at 0.5 on a channel with base volume 0.8 plays at 0.4. This replaces whatever level
    // an earlier fade left on the source.
    settings.volume = clip.volume * m_baseVolume;
    settings.loop = looping;
    output.SetSourceSettings(m_audioSource, settings);

    // Each started clip calls the channel's callback once, whichever it is by then.
    const float length = static_cast<float>(output.ClipLength(clip.audioClip).value_or(0.0));
    ZBCore::Utils::CoroutineHelper::Instance()->Run(
        WaitForClipEnd(length, Engine::Ref<AudioChannel>(this), &AudioChannel::CallCallback));
    // The delay is turned from samples into seconds: 22050 samples give 0.5.
    output.Play(m_audioSource, clip.audioClip, static_cast<double>(delay) / SAMPLES_PER_SECOND);
}

void AudioChannel::CallCallback() {
    if (!m_callback) return;
    // Starting another clip assigns m_callback, which would destroy the function while it is still
    // running; the local copy keeps it alive until it returns.
    const std::function<void()> callback = m_callback;  // it may start another clip here
    callback();
}

void AudioChannel::PlayOneShot(const AudioClipReference& clip, float volume, float pitch) {
    if (clip.audioClip.empty()) return;
    Engine::AudioOutput& output = Output();
    // Only the clip's volume and the caller's are multiplied here, so 0.5 and 0.5 pass 0.25; the
    // channel's base volume is left out of the product.
    output.PlayOneShot(m_audioSource, clip.audioClip, clip.volume * volume);
    // As with the source it borrows: the pitch stays for what the channel plays next.
    Engine::AudioSourceSettings settings = output.SourceSettings(m_audioSource);
    settings.pitch = pitch;
    output.SetSourceSettings(m_audioSource, settings);
}

void AudioChannel::Stop() {
    Output().Stop(m_audioSource);
}

void AudioChannel::Pause(float) {
    m_channelPaused = true;
    Output().Pause(m_audioSource);
}

void AudioChannel::Unpause(float) {
    m_channelPaused = false;
    Output().Resume(m_audioSource);
}

void AudioChannel::SetSourceVolume(float volume) {
    Engine::AudioSourceSettings settings = Output().SourceSettings(m_audioSource);
    settings.volume = volume;
    Output().SetSourceSettings(m_audioSource, settings);
}

float AudioChannel::SourceVolume() const {
    return Output().SourceSettings(m_audioSource).volume;
}

bool AudioChannel::IsPlaying() const {
    return Output().IsPlaying(m_audioSource);
}

void AudioChannel::OnDestroy() {
    if (m_audioSource != 0) Output().DestroySource(m_audioSource);
    // The channel owns its source, and clearing the id keeps a repeated call from destroying it
    // twice.
    m_audioSource = 0;
}

}  // namespace ZBAudio
