/*
 * Mixer groups sit in a vector whose index is the group id, sources in a map keyed by a growing
 * counter. CreateGroup settles the parent when a group is made, so the effective volume is a plain
 * walk up to index 0. Settings are bounded only by Sanitised, which the owning output applies
 * before storing them; SourceVolume uses them as stored.
 */
#include "engine/audio/AudioMixState.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log/Log.h"

namespace Engine {

namespace {

constexpr std::string_view kTag = "Audio";

// The finite test comes first because std::clamp would hand a NaN back unchanged. NaN and infinity
// give 0, 1.7 gives 1 and -0.2 gives 0.
float Volume01(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

AudioMixState::AudioMixState() {
    // The master must be pushed first: it takes index 0, which is kMasterMixerGroup, and names
    // itself as its parent.
    m_groups.push_back({"Master", kMasterMixerGroup, 1.0f});
}

MixerGroupId AudioMixState::CreateGroup(std::string_view name, MixerGroupId parent) {
    if (!HasGroup(parent)) {
        Log::Error(kTag, "mixer group \"" + std::string(name) + "\": unknown parent group " + std::to_string(parent) +
                             "; it feeds the master group");
        parent = kMasterMixerGroup;
    }
    m_groups.push_back({std::string(name), parent, 1.0f});
    // The id is the index just filled, so the first group after the master gets 1. Groups are
    // never removed, which keeps ids valid.
    return static_cast<MixerGroupId>(m_groups.size() - 1);
}

bool AudioMixState::SetGroupVolume(MixerGroupId group, float volume) {
    if (!HasGroup(group)) {
        Log::Error(kTag, "SetGroupVolume: unknown mixer group " + std::to_string(group));
        return false;
    }
    m_groups[group].volume = Volume01(volume);
    return true;
}

float AudioMixState::GroupVolume(MixerGroupId group) const {
    return HasGroup(group) ? m_groups[group].volume : 1.0f;
}

float AudioMixState::EffectiveGroupVolume(MixerGroupId group) const {
    if (!HasGroup(group)) return 1.0f;
    float volume = 1.0f;
    // Parents are always made before their children, so the walk ends at the master.
    for (MixerGroupId at = group;; at = m_groups[at].parent) {
        // A group at 0.5 below one at 0.8 below a master at 0.5 gives 0.5 * 0.8 * 0.5 = 0.2. The
        // master is multiplied in before the break; being its own parent, it would otherwise loop
        // forever.
        volume *= m_groups[at].volume;
        if (at == kMasterMixerGroup) break;
    }
    return volume;
}

AudioSourceId AudioMixState::CreateSource() {
    // Destroying a source does not give its id back, so an old id does not reach a newer source.
    const AudioSourceId id = m_nextSource++;
    m_sources.emplace(id, Source{});
    return id;
}

void AudioMixState::DestroySource(AudioSourceId source) {
    m_sources.erase(source);
}

AudioMixState::Source* AudioMixState::Find(AudioSourceId source) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): the const overload looks up and reports once
    return const_cast<Source*>(std::as_const(*this).Find(source));
}

const AudioMixState::Source* AudioMixState::Find(AudioSourceId source) const {
    const auto found = m_sources.find(source);
    if (found != m_sources.end()) return &found->second;
    if (std::find(m_reportedUnknown.begin(), m_reportedUnknown.end(), source) == m_reportedUnknown.end()) {
        m_reportedUnknown.push_back(source);
        Log::Error(kTag, "unknown audio source " + std::to_string(source) + " (never made, or destroyed)");
    }
    return nullptr;
}

AudioSourceSettings AudioMixState::Sanitised(const AudioSourceSettings& settings) const {
    AudioSourceSettings sane = settings;
    sane.volume = Volume01(settings.volume);
    // Pitch has no upper limit, but zero must not get through: SilentAudioOutput divides a clip's
    // length by it.
    sane.pitch = std::isfinite(settings.pitch) && settings.pitch > 0.0f ? settings.pitch : 1.0f;
    if (!HasGroup(sane.group)) {
        Log::Error(kTag, "audio source routed to unknown mixer group " + std::to_string(sane.group) +
                             "; it plays through the master group");
        sane.group = kMasterMixerGroup;
    }
    return sane;
}

float AudioMixState::SourceVolume(const Source& source) const {
    return source.settings.volume * EffectiveGroupVolume(source.settings.group);
}

}  // namespace Engine
