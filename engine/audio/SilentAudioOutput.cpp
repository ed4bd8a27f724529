/*
 * Follows what would be heard by keeping state and counting time. Groups and sources live in
 * m_state, while m_remaining holds a countdown for clips with a known end. Play sets the flags,
 * the delay and, where it can, the countdown; Update uses up the delay first, then the countdown,
 * and clears playing when that runs out. Stopping, restarting or destroying a source also drops
 * its countdown, so an old one cannot end a newer clip.
 */
#include "engine/audio/SilentAudioOutput.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

MixerGroupId SilentAudioOutput::CreateMixerGroup(std::string_view name, MixerGroupId parent) {
    return m_state.CreateGroup(name, parent);
}

void SilentAudioOutput::SetGroupVolume(MixerGroupId group, float volume) {
    m_state.SetGroupVolume(group, volume);
}

float SilentAudioOutput::GroupVolume(MixerGroupId group) const {
    return m_state.GroupVolume(group);
}

AudioSourceId SilentAudioOutput::CreateSource() {
    return m_state.CreateSource();
}

void SilentAudioOutput::DestroySource(AudioSourceId source) {
    m_remaining.erase(source);
    m_state.DestroySource(source);
}

void SilentAudioOutput::SetSourceSettings(AudioSourceId source, const AudioSourceSettings& settings) {
    // A countdown already running is left alone, which is why a new pitch or loop setting waits
    // for the next Play.
    if (AudioMixState::Source* found = m_state.Find(source)) found->settings = m_state.Sanitised(settings);
}

AudioSourceSettings SilentAudioOutput::SourceSettings(AudioSourceId source) const {
    const AudioMixState::Source* found = m_state.Find(source);
    return found ? found->settings : AudioSourceSettings{};
}

void SilentAudioOutput::Play(AudioSourceId source, std::string_view clip, double delaySeconds) {
    AudioMixState::Source* found = m_state.Find(source);
    if (!found) return;
    // This must come before the early returns below, or the replaced clip's countdown would stay
    // behind.
    m_remaining.erase(source);
    found->clip = std::string(clip);
    // Negative, NaN and infinite delays all mean an immediate start.
    found->delayLeft = std::isfinite(delaySeconds) ? std::max(0.0, delaySeconds) : 0.0;
    found->playing = !clip.empty();
    found->paused = false;
    if (!found->playing || !m_clips) return;
    const ClipCatalogue::Entry& entry = m_clips->Find(clip);
    if (!entry.playable) {
        found->playing = false;  // as on the speaker: a clip that cannot be read plays as silence
        return;
    }
    // A 3 second clip at pitch 1.5 gets 2 seconds. Stored settings are either the defaults or
    // sanitised, so the pitch is above zero.
    if (entry.length && !found->settings.loop) m_remaining[source] = *entry.length / found->settings.pitch;
}

// The source's own state is not touched, so a one-shot does not show up in IsPlaying.
void SilentAudioOutput::PlayOneShot(AudioSourceId source, std::string_view clip, float) {
    // Reports an unknown source and an unreadable clip like the audible output does.
    if (m_state.Find(source) && m_clips && !clip.empty()) m_clips->Find(clip);
}

void SilentAudioOutput::Stop(AudioSourceId source) {
    m_remaining.erase(source);
    if (AudioMixState::Source* found = m_state.Find(source)) {
        found->playing = false;
        found->paused = false;
    }
}

void SilentAudioOutput::Pause(AudioSourceId source) {
    // Copying playing, rather than setting true, keeps an idle source from being marked as paused.
    if (AudioMixState::Source* found = m_state.Find(source)) found->paused = found->playing;
}

void SilentAudioOutput::Resume(AudioSourceId source) {
    if (AudioMixState::Source* found = m_state.Find(source)) found->paused = false;
}

bool SilentAudioOutput::IsPlaying(AudioSourceId source) const {
    const AudioMixState::Source* found = m_state.Find(source);
    // A paused source answers false here although playing stays set; Resume then carries on with
    // the delay and countdown where they were.
    return found && found->playing && !found->paused;
}

std::optional<double> SilentAudioOutput::ClipLength(std::string_view clip) {
    if (!m_clips || clip.empty()) return std::nullopt;
    return m_clips->Find(clip).length;
}

void SilentAudioOutput::Update(double unscaledDeltaSeconds) {
    const double step = std::isfinite(unscaledDeltaSeconds) ? std::max(0.0, unscaledDeltaSeconds) : 0.0;
    for (auto& [id, source] : m_state.Sources()) {
        if (!source.playing || source.paused) continue;
        double left = step;
        if (source.delayLeft > 0.0) {
            // With 0.3 s of delay left and a step of 0.5 s, the delay takes 0.3 and the remaining
            // 0.2 counts towards the clip, so a start in mid-frame loses no time.
            const double waited = std::min(source.delayLeft, left);
            source.delayLeft -= waited;
            left -= waited;
        }
        const auto remaining = m_remaining.find(id);
        // Looping clips and clips of unknown length have no countdown and simply keep playing.
        if (remaining == m_remaining.end() || source.delayLeft > 0.0) continue;
        remaining->second -= left;
        if (remaining->second <= 0.0) {
            source.playing = false;
            m_remaining.erase(remaining);
        }
    }
}

}  // namespace Engine
