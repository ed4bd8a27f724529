/*
 * Turns channel numbers into AudioChannel objects and the two switches into a mixer snapshot.
 * Initialise builds the mixer, then one channel per group, then reads the saved switches and
 * applies them; until it has run there are no channels, so Play and PlayOneShot fall through to
 * PlayClipAtPoint. Channels are held as Refs and looked up on each use, since their objects belong
 * to the world. Fades and the release of single-use sources run as routines on the shared host,
 * outside the manager.
 */
#include "core/audio/AudioManager.h"

#include <fmt/format.h>

#include "core/audio/AudioChannel.h"
#include "core/audio/AudioInterface.h"
#include "core/audio/ProjectAudioChannels.h"
#include "core/routines/CoroutineHelper.h"
#include "core/save/SaveDataManager.h"
#include "core/save/buckets/BucketAudio.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/world/World.h"

namespace ZBAudio {

namespace {

constexpr std::string_view kTag = "Audio";
// The project's channels follow the core's, as the mixer lists their groups.
static_assert(ProjectAudioChannels::CHANNEL_EXAMPLE == AudioManager::CHANNEL_SFX + 1);
static_assert(ProjectAudioChannels::CHANNEL_EXAMPLE2 == AudioManager::CHANNEL_SFX + 2);

Engine::Routine FadeVolume(Engine::Ref<AudioChannel> channel, float target, float time) {
    AudioChannel* start = channel.Get();
    if (!start) co_return;
    // The fade starts from the level the source has now, so one that replaces a half-finished fade
    // carries on without a jump.
    const float from = start->SourceVolume();
    float timer = 0.0f;
    while (timer < time) {
        co_await Engine::NextFrame{};
        // The channel can go while the routine waits for the next frame, so the pointer is fetched
        // anew on each pass and never kept across the wait.
        AudioChannel* live = channel.Get();
        if (!live) co_return;
        timer += static_cast<float>(live->GetWorld().Time().DeltaTime());
        // From 1.0 to 0.2 over 2 seconds, 0.5 seconds in gives 1.0 - 0.8 * 0.25 = 0.8. The last
        // frame usually oversteps the time, so it writes the target itself instead of a value
        // beyond it.
        live->SetSourceVolume(timer >= time ? target : from + (target - from) * (timer / time));
    }
}

// A clip of unknown length (the silent output cannot tell an OGG's) goes after a frame.
Engine::Routine ReleaseWhenDone(Engine::World& world, Engine::AudioSourceId source, std::optional<double> length) {
    co_await Engine::WaitForSeconds{static_cast<float>(length.value_or(0.0))};
    if (length) {
        // The wait above runs in scaled time, which can get ahead of the sound, so the source is
        // also polled until it falls silent. The world is captured by reference and must outlive
        // this routine.
        co_await Engine::WaitWhile{[&world, source] { return Engine::AudioOutput::Of(world).IsPlaying(source); }};
    }
    Engine::AudioOutput::Of(world).DestroySource(source);
}

}  // namespace

AudioManager::AudioManager(Engine::World& world, ZBCore::SaveDataManager* saveData)
    : m_world(world), m_saveData(saveData) {}

AudioManager::~AudioManager() = default;

void AudioManager::Initialise(const AudioInterface* del) {
    if (!del) return;
    // Only the pointer is kept: the interface must live as long as the manager, which asks it for
    // snapshot names and the sound list later on.
    m_delegate = del;
    if (const Engine::AudioMixerAsset* asset = del->GetAudioMixer()) {
        m_mixer = std::make_unique<Engine::AudioMixer>(Engine::AudioOutput::Of(m_world), *asset);
    } else {
        Engine::Log::Error(kTag, "the audio interface has no mixer: only the master channel plays");
        // A mixer built from an empty asset lets the channel loop and the snapshot change below
        // run the same way as with a real one.
        m_mixer = std::make_unique<Engine::AudioMixer>(Engine::AudioOutput::Of(m_world), Engine::AudioMixerAsset{});
    }
    const std::vector<Engine::AudioMixerGroup>& groups = m_mixer->Groups();
    // Channels are appended in group order, which is what makes a group's index its channel
    // number; a group "Music" at index 1 gets the object "Music Channel (1)". Because the list is
    // appended to, Initialise is meant to run once.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        Engine::GameObject& object = m_world.CreateGameObject(fmt::format("{0} Channel ({1})", groups[i].name, i));
        // The manager keeps its channels from one scene to the next, so their objects must not go
        // with the scene that was loaded when they were made.
        Engine::Object::DontDestroyOnLoad(&object);
        auto& channel = object.AddComponent<AudioChannel>();
        channel.Init(groups[i]);
        m_channels.emplace_back(&channel);
    }
    if (m_saveData) {
        m_musicEnabled = m_saveData->GetBool(ZBCore::BucketAudio::MUSIC_ENABLED, "", true);
        m_sfxEnabled = m_saveData->GetBool(ZBCore::BucketAudio::SFX_ENABLED, "", true);
    }
    // This comes after the switches are read, so the first snapshot already matches what was
    // saved.
    UpdateChannels();
}

void AudioManager::UpdateChannels() {
    // A switch set before Initialise changes only its flag and the save; the snapshot follows when
    // Initialise gets here.
    if (!m_delegate || !m_mixer) return;
    // The music switch picks the row and the effects switch the entry in it: music off with
    // effects on gives the effects-only snapshot.
    const std::string& snapshot = m_musicEnabled
                                      ? (m_sfxEnabled ? m_delegate->GetAllSnapshot() : m_delegate->GetMusicSnapshot())
                                      : (m_sfxEnabled ? m_delegate->GetSFXSnapshot() : m_delegate->GetNoneSnapshot());
    m_mixer->TransitionTo(snapshot);
}

void AudioManager::SaveSwitches() {
    if (!m_saveData) return;
    m_saveData->SetBool(ZBCore::BucketAudio::MUSIC_ENABLED, "", m_musicEnabled);
    m_saveData->SetBool(ZBCore::BucketAudio::SFX_ENABLED, "", m_sfxEnabled);
    // The analytics interaction record ("Audio Music" / "Audio SFX", TOGGLED) comes with analytics.
}

void AudioManager::SetMusicEnabled(bool enabled) {
    m_musicEnabled = enabled;
    UpdateChannels();
    SaveSwitches();
}

void AudioManager::SetSFXEnabled(bool enabled) {
    m_sfxEnabled = enabled;
    UpdateChannels();
    SaveSwitches();
}

const AudioSoundList* AudioManager::GetAudioSoundList() const {
    return m_delegate ? m_delegate->GetAudioSoundList() : nullptr;
}

void AudioManager::Play(const AudioClipReference& clipRef, int channel, std::uint64_t delay, bool force, bool looping,
                        const std::function<void()>& callback, float pitch) {
    // CHANNEL_ONESHOT and any other number outside the list get a source of their own. Only the
    // clip goes along: delay, force, looping, callback and pitch apply to channels alone.
    if (!InRange(channel)) {
        PlayClipAtPoint(clipRef, Engine::Vector3(0.0f));
        return;
    }
    AudioChannel* target = m_channels[static_cast<std::size_t>(channel)].Get();
    if (!target || clipRef.audioClip.empty()) return;
    // AudioChannel::Play makes the same check, but making it here first keeps a refused clip out
    // of the log.
    if (!force && target->IsPlaying()) return;
    Engine::Log::Debug(kTag, fmt::format("play {} channel {}", clipRef.audioClip, channel));
    target->Play(clipRef, delay, force, looping, callback, pitch);
}

void AudioManager::PlayOneShot(const AudioClipReference& clip, int channel, float volume, float pitch) {
    // The default channel is -1, so a call that names none comes through here and plays at the
    // clip's own volume, without the volume and pitch arguments.
    if (!InRange(channel)) {
        PlayClipAtPoint(clip, Engine::Vector3(0.0f));
        return;
    }
    AudioChannel* target = m_channels[static_cast<std::size_t>(channel)].Get();
    if (!target || clip.audioClip.empty()) return;
    Engine::Log::Debug(kTag, fmt::format("one-shot {} channel {}", clip.audioClip, channel));
    target->PlayOneShot(clip, volume, pitch);
}

void AudioManager::Stop(int channel) {
    // Unlike GetChannel, this passes over a bad number without logging. Sounds started by
    // PlayClipAtPoint have no channel number and cannot be stopped from here.
    if (!InRange(channel)) return;
    if (AudioChannel* target = m_channels[static_cast<std::size_t>(channel)].Get()) target->Stop();
}

AudioChannel* AudioManager::GetChannel(int channel) const {
    if (!InRange(channel)) {
        Engine::Log::Error(kTag, fmt::format("no audio channel {} (there are {})", channel, ChannelCount()));
        return nullptr;
    }
    // This can be null for a valid number too, when the channel's object is gone; that case is not
    // logged, and callers check for it.
    return m_channels[static_cast<std::size_t>(channel)].Get();
}

Engine::AudioSourceId AudioManager::GetAudioSourceForChannel(int channel) const {
    const AudioChannel* target = GetChannel(channel);
    // 0 is the id that stands for no source.
    return target ? target->GetAudioSource() : 0;
}

void AudioManager::SetChannelVolumeInTime(int channel, float volume, float time) {
    AudioChannel* target = GetChannel(channel);
    if (!target) return;
    auto& host = *ZBCore::Utils::CoroutineHelper::Instance();
    // The old fade has to stop first, or two routines would write the same source's volume each
    // frame.
    host.Stop(target->m_pauseFn);
    // With an immediate change no new handle follows, so the stopped one is cleared here.
    target->m_pauseFn = {};
    if (time <= 0.0f) {
        // The channel's base volume stays as it was, so the next Play works out the source volume
        // afresh from the clip and that base.
        target->SetSourceVolume(volume);
        return;
    }
    target->m_pauseFn = host.Run(FadeVolume(Engine::Ref<AudioChannel>(target), volume, time));
}

void AudioManager::SetLooping(int channel, bool looping) {
    if (AudioChannel* target = GetChannel(channel)) target->SetLooping(looping);
}

void AudioManager::PauseChannel(int channel, float time) {
    if (AudioChannel* target = GetChannel(channel)) target->Pause(time);
}

void AudioManager::UnpauseChannel(int channel, float time) {
    if (AudioChannel* target = GetChannel(channel)) target->Unpause(time);
}

void AudioManager::PlayClipAtPoint(const AudioClipReference& clip, const Engine::Vector3&) {
    if (clip.audioClip.empty()) return;
    Engine::AudioOutput& output = Engine::AudioOutput::Of(m_world);
    const Engine::AudioSourceId source = output.CreateSource();
    output.SetSourceSettings(source, {.volume = clip.volume});
    Engine::Log::Debug(kTag, fmt::format("play {} at a point", clip.audioClip));
    output.Play(source, clip.audioClip);
    // Nothing else keeps this source's id, so the routine is what frees it. The length is handed
    // over still optional, which lets the routine tell an unknown length from one of 0.
    ZBCore::Utils::CoroutineHelper::Instance()->Run(
        ReleaseWhenDone(m_world, source, output.ClipLength(clip.audioClip)));
}

}  // namespace ZBAudio
