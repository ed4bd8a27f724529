#include "engine/audio/SilentAudioOutput.h"

#include <algorithm>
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
    m_state.DestroySource(source);
}

void SilentAudioOutput::SetSourceSettings(AudioSourceId source, const AudioSourceSettings& settings) {
    if (AudioMixState::Source* found = m_state.Find(source)) found->settings = m_state.Sanitised(settings);
}

AudioSourceSettings SilentAudioOutput::SourceSettings(AudioSourceId source) const {
    const AudioMixState::Source* found = m_state.Find(source);
    return found ? found->settings : AudioSourceSettings{};
}

void SilentAudioOutput::Play(AudioSourceId source, std::string_view clip, double delaySeconds) {
    AudioMixState::Source* found = m_state.Find(source);
    if (!found) return;
    found->clip = std::string(clip);
    found->delayLeft = std::max(0.0, delaySeconds);
    found->playing = !clip.empty();
    found->paused = false;
}

void SilentAudioOutput::PlayOneShot(AudioSourceId source, std::string_view, float) {
    m_state.Find(source);  // reports an unknown source like the audible output does
}

void SilentAudioOutput::Stop(AudioSourceId source) {
    if (AudioMixState::Source* found = m_state.Find(source)) {
        found->playing = false;
        found->paused = false;
    }
}

void SilentAudioOutput::Pause(AudioSourceId source) {
    if (AudioMixState::Source* found = m_state.Find(source)) found->paused = found->playing;
}

void SilentAudioOutput::Resume(AudioSourceId source) {
    if (AudioMixState::Source* found = m_state.Find(source)) found->paused = false;
}

bool SilentAudioOutput::IsPlaying(AudioSourceId source) const {
    const AudioMixState::Source* found = m_state.Find(source);
    return found && found->playing && !found->paused;
}

std::optional<double> SilentAudioOutput::ClipLength(std::string_view) {
    return std::nullopt;
}

void SilentAudioOutput::Update(double unscaledDeltaSeconds) {
    for (auto& [id, source] : m_state.Sources()) {
        if (source.playing && !source.paused) source.delayLeft = std::max(0.0, source.delayLeft - unscaledDeltaSeconds);
    }
}

}  // namespace Engine
