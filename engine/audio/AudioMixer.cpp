/*
 * Turns a mixer asset into live groups on an audio output and switches between its snapshots. The
 * constructor walks the group definitions in order, pairing each name with the id the output
 * returns, then keeps the snapshots that have a usable name. TransitionTo joins the two by group
 * name and sends the output one volume for each group it knows. RegisterAudioTypes describes the
 * asset's structs to the content registry, field by field.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentField.h"
#include "engine/log/Log.h"
#include "engine/log/Quoted.h"

namespace Engine {

namespace {
constexpr std::string_view kTag = "AudioMixer";
}  // namespace

AudioMixer::AudioMixer(AudioOutput& output, const AudioMixerAsset& asset) : m_output(output) {
    const auto& definitions = asset.groups;
    // The first definition lends only its name: its parent is not read and no group is made for
    // it, as it stands for the output's own master.
    const std::string master =
        definitions.empty() || definitions.front().name.empty() ? std::string("Master") : definitions.front().name;
    m_groups.push_back({master, kMasterMixerGroup});
    for (std::size_t i = 1; i < definitions.size(); ++i) {
        const AudioMixerGroupDefinition& group = definitions[i];
        // FindGroup's optional is tested for presence, not value, so the master's id 0 still
        // counts as found and its name cannot be taken again.
        if (group.name.empty() || FindGroup(group.name)) {
            Log::Error(kTag, "mixer group " + Quoted(group.name) + " has no name or is named twice; skipped");
            continue;
        }
        MixerGroupId parent = kMasterMixerGroup;
        if (!group.parent.empty()) {
            // Only groups already added can be found, so a parent has to come before its children
            // in the asset, and a cycle cannot form.
            if (const auto found = FindGroup(group.parent)) {
                parent = *found;
            } else {
                Log::Error(kTag, "mixer group " + Quoted(group.name) + ": parent " + Quoted(group.parent) +
                                     " is not an earlier group; it feeds the master group");
            }
        }
        // The id is the output's and need not match the position in m_groups, for instance when a
        // second mixer makes its groups on the same output.
        m_groups.push_back({group.name, m_output.CreateMixerGroup(group.name, parent)});
    }
    for (const AudioMixerSnapshotDefinition& snapshot : asset.snapshots) {
        if (snapshot.name.empty() || HasSnapshot(snapshot.name)) {
            Log::Error(kTag, "mixer snapshot " + Quoted(snapshot.name) + " has no name or is named twice; skipped");
            continue;
        }
        // This pass only reports. The snapshot is kept whole, and an unknown entry has no effect
        // later because TransitionTo goes through the known groups.
        for (const AudioMixerGroupVolume& volume : snapshot.volumes) {
            if (!FindGroup(volume.group)) {
                Log::Error(kTag, "mixer snapshot " + Quoted(snapshot.name) + " sets unknown group " +
                                     Quoted(volume.group) + "; that volume is ignored");
            }
        }
        m_snapshots.push_back(snapshot);
    }
}

std::optional<MixerGroupId> AudioMixer::FindGroup(std::string_view name) const {
    const auto found = std::find_if(m_groups.begin(), m_groups.end(),
                                    [&](const AudioMixerGroup& group) { return group.name == name; });
    if (found == m_groups.end()) return std::nullopt;
    return found->id;
}

bool AudioMixer::HasSnapshot(std::string_view name) const {
    return std::any_of(m_snapshots.begin(), m_snapshots.end(),
                       [&](const AudioMixerSnapshotDefinition& snapshot) { return snapshot.name == name; });
}

bool AudioMixer::TransitionTo(std::string_view name) {
    const auto snapshot = std::find_if(m_snapshots.begin(), m_snapshots.end(),
                                       [&](const AudioMixerSnapshotDefinition& s) { return s.name == name; });
    if (snapshot == m_snapshots.end()) {
        Log::Error(kTag, "no mixer snapshot " + Quoted(name) + "; the volumes stay as they are");
        return false;
    }
    // Looping over the groups rather than the snapshot's entries resets what the last snapshot
    // changed. With the header's example, SFXOnly sends Master 1, Music 0, SFX 1, and a later All
    // brings Music back to 1.
    for (const AudioMixerGroup& group : m_groups) {
        float volume = 1.0f;
        for (const AudioMixerGroupVolume& set : snapshot->volumes) {
            // There is no break, so the last entry for a group wins: 0.3 followed by 0.6 sets 0.6.
            if (set.group == group.name) volume = set.volume;
        }
        m_output.SetGroupVolume(group.id, volume);
    }
    m_current = snapshot->name;
    Log::Debug(kTag, "snapshot " + m_current);
    return true;
}

void RegisterAudioTypes() {
    RegisterRecord<AudioMixerGroupDefinition>("AudioMixerGroupDefinition")
        .Field("name", &AudioMixerGroupDefinition::name)
        .Field("parent", &AudioMixerGroupDefinition::parent);
    RegisterRecord<AudioMixerGroupVolume>("AudioMixerGroupVolume")
        .Field("group", &AudioMixerGroupVolume::group)
        .Field("volume", &AudioMixerGroupVolume::volume);
    RegisterRecord<AudioMixerSnapshotDefinition>("AudioMixerSnapshotDefinition")
        .Field("name", &AudioMixerSnapshotDefinition::name)
        .Field("volumes", &AudioMixerSnapshotDefinition::volumes);
    RegisterRecord<AudioMixerAsset>("AudioMixerAsset")
        .Field("groups", &AudioMixerAsset::groups)
        .Field("snapshots", &AudioMixerAsset::snapshots);
}

}  // namespace Engine
