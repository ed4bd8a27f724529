#pragma once
// The bookkeeping every audio output shares: mixer groups with their volumes and
// parents, sources with their settings, and what each source is playing. An output
// keeps one and adds the actual sound on top.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace Engine {

class AudioMixState {
public:
    struct Group {
        std::string name;
        MixerGroupId parent = kMasterMixerGroup;
        float volume = 1.0f;
    };
    struct Source {
        AudioSourceSettings settings;
        std::string clip;        // what Play started last; empty: nothing
        double delayLeft = 0.0;  // seconds until a delayed Play starts
        bool playing = false;    // started or waiting out its delay
        bool paused = false;
    };

    AudioMixState();

    // An unknown parent is logged and the new group feeds the master group.
    MixerGroupId CreateGroup(std::string_view name, MixerGroupId parent);
    // False (logged) for an unknown group. Volumes are limited to [0, 1].
    bool SetGroupVolume(MixerGroupId group, float volume);
    float GroupVolume(MixerGroupId group) const;
    // The product of the group's volume and every group above it; 1 for an unknown one.
    float EffectiveGroupVolume(MixerGroupId group) const;
    bool HasGroup(MixerGroupId group) const { return group < m_groups.size(); }

    AudioSourceId CreateSource();
    void DestroySource(AudioSourceId source);
    // Null (and logged once per id) for a source that was never made or was destroyed.
    Source* Find(AudioSourceId source);
    const Source* Find(AudioSourceId source) const;
    // Settings with the volume and pitch made sane (finite, volume in [0, 1], pitch > 0)
    // and an unknown group replaced by the master group.
    AudioSourceSettings Sanitised(const AudioSourceSettings& settings) const;
    // Volume heard from the source: its own volume times its group volumes.
    float SourceVolume(const Source& source) const;
    const std::unordered_map<AudioSourceId, Source>& Sources() const { return m_sources; }
    std::unordered_map<AudioSourceId, Source>& Sources() { return m_sources; }

private:
    std::vector<Group> m_groups;  // index = id; 0 is the master group
    std::unordered_map<AudioSourceId, Source> m_sources;
    AudioSourceId m_nextSource = 1;
    mutable std::vector<AudioSourceId> m_reportedUnknown;
};

}  // namespace Engine
