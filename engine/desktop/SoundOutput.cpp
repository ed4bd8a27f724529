/*
 * Plays sources and one-shots on SDL_mixer channels, keeping what each source should be doing
 * (m_state) apart from what is sounding (m_voices, m_oneShots). Play records the request and
 * starts it at once or leaves a delay for Update to count down; starting goes through the clip
 * caches to a channel, which is then given its volume. Channels are reused, so a voice is checked
 * with VoiceAlive before its channel is touched. Update has to be called regularly, or delayed
 * sounds do not start and finished sources stay marked as playing.
 */
#include "engine/desktop/SoundOutput.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

#include "engine/audio/SilentAudioOutput.h"
#include "engine/log/Log.h"

namespace Engine::Desktop {

namespace {

constexpr std::string_view kTag = "Sound";
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;
// A threshold for tidying, not a hard limit: when every copy is in use, the cache grows past it.
constexpr std::size_t kMaxPitchedCopies = 64;

// Maps 0..1 to SDL_mixer's 0..128, so 0.5 becomes 64; values outside the range are clamped first.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A copy of 16-bit interleaved sound played `pitch` times as fast (linear interpolation).
std::vector<Sint16> Resample(const Sint16* samples, std::size_t frames, int channels, float pitch) {
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / pitch);
    std::vector<Sint16> out(outFrames * static_cast<std::size_t>(channels));
    for (std::size_t frame = 0; frame < outFrames; ++frame) {
        const double at = static_cast<double>(frame) * pitch;
        const auto first = std::min(static_cast<std::size_t>(at), frames - 1);
        // The last frame has no successor, so it is blended with itself instead of reading past
        // the end.
        const std::size_t second = std::min(first + 1, frames - 1);
        const double weight = at - static_cast<double>(first);
        for (int c = 0; c < channels; ++c) {
            const double a = samples[first * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
            const double b = samples[second * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
            out[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                static_cast<Sint16>(std::lround(a + (b - a) * weight));
        }
    }
    return out;
}

}  // namespace

std::unique_ptr<AudioOutput> SoundOutput::Open(std::filesystem::path contentRoot) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(kTag, std::string("no sound: cannot start SDL audio (") + SDL_GetError() + "); playing silently");
        return std::make_unique<SilentAudioOutput>();
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(kTag,
                     std::string("no sound: cannot open a sound device (") + Mix_GetError() + "); playing silently");
        // Undoes the steps already taken, in reverse order, so that the silent output leaves no
        // SDL audio running.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudioOutput>();
    }
    return std::unique_ptr<AudioOutput>(new SoundOutput(std::move(contentRoot)));
}

SoundOutput::SoundOutput(std::filesystem::path contentRoot) : m_contentRoot(std::move(contentRoot)) {
    // The device may have opened with another format than the one asked for; clip lengths and
    // resampling rely on the real values read here.
    Mix_QuerySpec(&m_frequency, &m_format, &m_channels);
    Mix_AllocateChannels(kInitialChannels);
    m_channelSerial.assign(kInitialChannels, 0);
}

// The order matters: channels stop before their chunks are freed, and the chunks go before the
// mixer closes. Left to the members' own destruction, the chunks would be freed only after
// Mix_CloseAudio.
SoundOutput::~SoundOutput() {
    Mix_HaltChannel(-1);
    m_pitched.clear();
    m_clips.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MixerGroupId SoundOutput::CreateMixerGroup(std::string_view name, MixerGroupId parent) {
    return m_state.CreateGroup(name, parent);
}

void SoundOutput::SetGroupVolume(MixerGroupId group, float volume) {
    // A group's volume can affect sources in other groups below it, so all living voices are
    // recomputed rather than just those of this group.
    if (m_state.SetGroupVolume(group, volume)) ApplyAllVolumes();
}

float SoundOutput::GroupVolume(MixerGroupId group) const {
    return m_state.GroupVolume(group);
}

AudioSourceId SoundOutput::CreateSource() {
    return m_state.CreateSource();
}

void SoundOutput::DestroySource(AudioSourceId source) {
    // Everything the source has sounding is halted while its id is still known, one-shots
    // included; Stop, by contrast, leaves one-shots playing.
    HaltVoice(source);
    for (const Voice& shot : m_oneShots) {
        if (shot.source == source && VoiceAlive(shot)) Mix_HaltChannel(shot.channel);
    }
    std::erase_if(m_oneShots, [&](const Voice& shot) { return shot.source == source; });
    m_state.DestroySource(source);
}

void SoundOutput::SetSourceSettings(AudioSourceId source, const AudioSourceSettings& settings) {
    AudioMixState::Source* state = m_state.Find(source);
    if (!state) return;
    // Pitch and loop are read when a sound starts, so changing them here takes effect at the next
    // start.
    state->settings = m_state.Sanitised(settings);
    const auto voice = m_voices.find(source);
    if (voice == m_voices.end() || !VoiceAlive(voice->second)) return;
    ApplyVolume(voice->second);
    for (const Voice& shot : m_oneShots) {
        if (shot.source == source && VoiceAlive(shot)) ApplyVolume(shot);
    }
}

AudioSourceSettings SoundOutput::SourceSettings(AudioSourceId source) const {
    const AudioMixState::Source* state = m_state.Find(source);
    return state ? state->settings : AudioSourceSettings{};
}

void SoundOutput::Play(AudioSourceId source, std::string_view clip, double delaySeconds) {
    AudioMixState::Source* state = m_state.Find(source);
    if (!state) return;
    HaltVoice(source);
    state->clip = std::string(clip);
    state->paused = false;
    state->playing = !clip.empty();
    // A delay that is negative or not finite counts as none, and the sound starts within this
    // call.
    state->delayLeft = std::isfinite(delaySeconds) ? std::max(0.0, delaySeconds) : 0.0;
    if (state->playing && state->delayLeft <= 0.0) Start(source, *state);
}

// Reached from Play without a delay and from Update once a delay has run out. On failure playing
// is cleared, so the source reads as finished and Update does not try again.
void SoundOutput::Start(AudioSourceId source, AudioMixState::Source& state) {
    state.delayLeft = 0.0;
    Mix_Chunk* chunk = PitchedClip(state.clip, state.settings.pitch);
    if (!chunk) {
        state.playing = false;  // a clip that cannot be read plays as silence
        return;
    }
    Voice voice = StartChannel(*chunk, state.settings.loop);
    if (voice.channel < 0) {
        state.playing = false;
        return;
    }
    voice.source = source;
    // A mixer channel keeps the volume set for its previous sound, so each start has to set its
    // own.
    ApplyVolume(voice);
    m_voices[source] = voice;
}

void SoundOutput::PlayOneShot(AudioSourceId source, std::string_view clip, float volume) {
    const AudioMixState::Source* state = m_state.Find(source);
    if (!state || clip.empty()) return;
    Mix_Chunk* chunk = PitchedClip(std::string(clip), state->settings.pitch);
    if (!chunk) return;
    // Finished one-shots are removed only when another is played, which keeps the list from
    // growing with every shot.
    std::erase_if(m_oneShots, [&](const Voice& shot) { return !VoiceAlive(shot); });
    Voice voice = StartChannel(*chunk, false);
    if (voice.channel < 0) return;
    voice.source = source;
    voice.oneShot = true;
    // The one-shot carries its own volume and is not tracked in the source's playing state, so it
    // can overlap the source's main sound and other shots.
    voice.volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    ApplyVolume(voice);
    m_oneShots.push_back(voice);
}

void SoundOutput::Stop(AudioSourceId source) {
    AudioMixState::Source* state = m_state.Find(source);
    if (!state) return;
    HaltVoice(source);
    state->playing = false;
    state->paused = false;
    state->delayLeft = 0.0;
}

void SoundOutput::Pause(AudioSourceId source) {
    AudioMixState::Source* state = m_state.Find(source);
    if (!state || !state->playing) return;
    // playing stays true while paused. A source paused during its delay has no voice yet; Update
    // skips it, so the countdown freezes until Resume.
    state->paused = true;
    if (const auto voice = m_voices.find(source); voice != m_voices.end() && VoiceAlive(voice->second)) {
        Mix_Pause(voice->second.channel);
    }
}

void SoundOutput::Resume(AudioSourceId source) {
    AudioMixState::Source* state = m_state.Find(source);
    if (!state || !state->paused) return;
    state->paused = false;
    if (const auto voice = m_voices.find(source); voice != m_voices.end() && VoiceAlive(voice->second)) {
        Mix_Resume(voice->second.channel);
    }
}

bool SoundOutput::IsPlaying(AudioSourceId source) const {
    const AudioMixState::Source* state = m_state.Find(source);
    if (!state || !state->playing || state->paused) return false;
    // A source waiting out its delay counts as playing although it has no channel yet.
    if (state->delayLeft > 0.0) return true;
    const auto voice = m_voices.find(source);
    return voice != m_voices.end() && VoiceAlive(voice->second);
}

std::optional<double> SoundOutput::ClipLength(std::string_view clip) {
    const Mix_Chunk* chunk = Clip(std::string(clip));
    if (!chunk) return std::nullopt;
    // For 16-bit stereo a frame is 16 / 8 * 2 = 4 bytes, so 176400 bytes at 44100 Hz last 1
    // second. The length is that of the unpitched clip.
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(m_format) / 8 * m_channels;
    if (bytesPerFrame <= 0 || m_frequency <= 0) return std::nullopt;
    return static_cast<double>(chunk->alen) / bytesPerFrame / m_frequency;
}

void SoundOutput::Update(double unscaledDeltaSeconds) {
    const double step = std::isfinite(unscaledDeltaSeconds) ? std::max(0.0, unscaledDeltaSeconds) : 0.0;
    for (auto& [id, state] : m_state.Sources()) {
        if (!state.playing || state.paused) continue;
        if (state.delayLeft > 0.0) {
            state.delayLeft -= step;
            // Start resets the delay to 0, so any overshoot of the step is dropped: a delay of
            // 0.01 s with a step of 0.016 s simply starts now.
            if (state.delayLeft <= 0.0) Start(id, state);
            continue;
        }
        const auto voice = m_voices.find(id);
        // A paused channel still counts as playing for Mix_Playing, and a looping one does not end
        // by itself, so this catches sounds that ran out or lost their channel.
        if (voice == m_voices.end() || !VoiceAlive(voice->second)) state.playing = false;
    }
}

Mix_Chunk* SoundOutput::Clip(const std::string& clip) {
    if (clip.empty()) return nullptr;
    if (const auto known = m_clips.find(clip); known != m_clips.end()) return known->second.get();

    ChunkHandle chunk;
    std::filesystem::path file;
    // The extensions are tried in this order and the first existing file wins.
    for (const char* extension : {".wav", ".ogg", ".mp3"}) {
        const std::filesystem::path candidate = m_contentRoot / "resources" / (clip + extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            file = candidate;
            break;
        }
    }
    if (file.empty()) {
        Log::Error(kTag, "sound \"" + clip + "\" not found (no " + (m_contentRoot / "resources" / clip).string() +
                             ".wav or .ogg); it stays silent");
    } else {
        // The file is opened and closed here: the mixer's own open leaks it on some files.
        if (SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb")) {
            chunk.reset(Mix_LoadWAV_RW(stream, 0));
            SDL_RWclose(stream);
        }
        if (!chunk)
            Log::Error(kTag, "cannot read sound " + file.string() + ": " + Mix_GetError() + "; it stays silent");
    }
    // A failed load is stored as a null entry too, so later requests return at the lookup above
    // without searching or logging again.
    return m_clips.emplace(clip, std::move(chunk)).first->second.get();
}

Mix_Chunk* SoundOutput::PitchedClip(const std::string& clip, float pitch) {
    Mix_Chunk* original = Clip(clip);
    // Pitch is rounded to hundredths to serve as a cache key: 1.254 and 1.25 share the copy for
    // 125, and 1.004 rounds to 100 and uses the original clip.
    const int hundredths = static_cast<int>(std::lround(pitch * 100.0f));
    if (!original || hundredths == 100 || hundredths <= 0) return original;
    // Only 16-bit sound can be resampled here; anything else plays at its own pitch.
    if (SDL_AUDIO_BITSIZE(m_format) != 16 || m_channels <= 0) return original;

    const auto key = std::make_pair(clip, hundredths);
    if (const auto known = m_pitched.find(key); known != m_pitched.end()) return known->second.get();
    const std::size_t frames = original->alen / (2u * static_cast<std::size_t>(m_channels));
    if (frames == 0) return original;
    std::vector<Sint16> samples(frames * static_cast<std::size_t>(m_channels));
    // Copying the bytes gives properly aligned Sint16 values whatever the alignment of the chunk's
    // byte buffer.
    std::memcpy(samples.data(), original->abuf, samples.size() * sizeof(Sint16));
    const std::vector<Sint16> resampled =
        Resample(samples.data(), frames, m_channels, static_cast<float>(hundredths) / 100.0f);
    const auto bytes = static_cast<Uint32>(resampled.size() * sizeof(Sint16));
    // SDL_mixer frees the buffer with SDL_free when the chunk is freed (allocated = 1).
    auto* buffer = static_cast<Uint8*>(SDL_malloc(std::max<Uint32>(bytes, 1)));
    if (!buffer) return original;
    std::memcpy(buffer, resampled.data(), bytes);
    ChunkHandle pitched(Mix_QuickLoad_RAW(buffer, bytes));
    if (!pitched) {
        SDL_free(buffer);
        return original;
    }
    // NOLINTNEXTLINE(clang-analyzer-unix.Malloc): from here the chunk owns the buffer
    pitched->allocated = 1;
    // Pitches that vary a lot (random per click) would pile up; playing voices keep
    // their own chunk, so only idle copies may go.
    if (m_pitched.size() >= kMaxPitchedCopies) DropIdlePitchedCopies();
    return m_pitched.emplace(key, std::move(pitched)).first->second.get();
}

// Freeing a chunk makes SDL_mixer halt the channels playing it, so copies held by a living voice
// are kept. The originals in m_clips are not touched.
void SoundOutput::DropIdlePitchedCopies() {
    const auto inUse = [&](const Mix_Chunk* chunk) {
        for (const auto& [id, voice] : m_voices) {
            if (voice.chunk == chunk && VoiceAlive(voice)) return true;
        }
        for (const Voice& shot : m_oneShots) {
            if (shot.chunk == chunk && VoiceAlive(shot)) return true;
        }
        return false;
    };
    std::erase_if(m_pitched, [&](const auto& entry) { return !inUse(entry.second.get()); });
}

SoundOutput::Voice SoundOutput::StartChannel(Mix_Chunk& chunk, bool loop) {
    int channel = Mix_PlayChannel(-1, &chunk, loop ? -1 : 0);
    // When all channels are busy their number doubles, 32 to 64 to 128 to 256, and the start is
    // tried once more. m_channelSerial grows with them, since its size stands for the channel
    // count.
    if (channel < 0 && static_cast<int>(m_channelSerial.size()) < kMaxChannels) {
        const int grown = std::min(kMaxChannels, static_cast<int>(m_channelSerial.size()) * 2);
        Mix_AllocateChannels(grown);
        m_channelSerial.resize(static_cast<std::size_t>(grown), 0);
        channel = Mix_PlayChannel(-1, &chunk, loop ? -1 : 0);
    }
    Voice voice;
    if (channel < 0) {
        Log::Warning(kTag, std::string("no free sound channel: ") + Mix_GetError());
        return voice;
    }
    voice.channel = channel;
    voice.chunk = &chunk;
    // Serials begin at 1 and channels at 0, so a channel nothing has started on matches no started
    // voice.
    voice.serial = m_nextSerial++;
    m_channelSerial[static_cast<std::size_t>(channel)] = voice.serial;
    return voice;
}

void SoundOutput::HaltVoice(AudioSourceId source) {
    const auto voice = m_voices.find(source);
    if (voice == m_voices.end()) return;
    if (VoiceAlive(voice->second)) Mix_HaltChannel(voice->second.channel);
    m_voices.erase(voice);
}

// Tells whether the channel still plays this very start. If a voice with serial 5 ended on channel
// 3 and a later sound took that channel with serial 6, the old voice no longer matches, and
// halting it cannot cut off the newer sound.
bool SoundOutput::VoiceAlive(const Voice& voice) const {
    if (voice.channel < 0 || static_cast<std::size_t>(voice.channel) >= m_channelSerial.size()) return false;
    return m_channelSerial[static_cast<std::size_t>(voice.channel)] == voice.serial && Mix_Playing(voice.channel) != 0;
}

void SoundOutput::ApplyVolume(const Voice& voice) const {
    const AudioMixState::Source* state = m_state.Find(voice.source);
    if (!state || voice.channel < 0) return;
    const float groups = m_state.EffectiveGroupVolume(state->settings.group);
    // A source set to 0.5 in groups that come to 0.5 gives 0.25, which is 32 on the mixer's scale.
    Mix_Volume(voice.channel, MixVolume((voice.oneShot ? voice.volume : state->settings.volume) * groups));
}

void SoundOutput::ApplyAllVolumes() const {
    for (const auto& [id, voice] : m_voices) {
        if (VoiceAlive(voice)) ApplyVolume(voice);
    }
    for (const Voice& shot : m_oneShots) {
        if (VoiceAlive(shot)) ApplyVolume(shot);
    }
}

}  // namespace Engine::Desktop
