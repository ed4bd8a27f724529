#pragma once
// A mixer as content describes it: named groups (the first is the master, which every
// other group feeds) and snapshots, each of which sets the volume of every group. At
// run time the mixer makes its groups on the world's audio output, so a group a
// snapshot turns down really goes quiet, on the speaker and headless alike.
//
//   {"groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, {"name": "SFX"}],
//    "snapshots": [{"name": "All"},
//                  {"name": "SFXOnly", "volumes": [{"group": "Music", "volume": 0}]}]}
//
// A snapshot leaves every group it does not name at full volume. Volumes are 0..1.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace Engine {

struct AudioMixerGroupDefinition {
    std::string name;
    std::string parent;  // empty: the master group
};

struct AudioMixerGroupVolume {
    std::string group;
    float volume = 1.0f;
};

struct AudioMixerSnapshotDefinition {
    std::string name;
    std::vector<AudioMixerGroupVolume> volumes;
};

// The configuration asset.
struct AudioMixerAsset {
    std::vector<AudioMixerGroupDefinition> groups;
    std::vector<AudioMixerSnapshotDefinition> snapshots;
};

// One group of a live mixer.
struct AudioMixerGroup {
    std::string name;
    MixerGroupId id = kMasterMixerGroup;
};

class AudioMixer {
public:
    // Makes the asset's groups on `output` (which must outlive the mixer). A mixer
    // without groups still has the master group; problems in the asset (a group named
    // twice, an unknown parent or group) are logged and skipped.
    AudioMixer(AudioOutput& output, const AudioMixerAsset& asset);

    // Every group in the asset's order, the master first.
    const std::vector<AudioMixerGroup>& Groups() const { return m_groups; }
    std::optional<MixerGroupId> FindGroup(std::string_view name) const;

    bool HasSnapshot(std::string_view name) const;
    // Moves every group to the snapshot's volume at once. False (logged, nothing
    // changes) for an unknown snapshot.
    bool TransitionTo(std::string_view snapshot);
    // The snapshot last moved to; empty before the first transition.
    const std::string& CurrentSnapshot() const { return m_current; }

private:
    AudioOutput& m_output;
    std::vector<AudioMixerGroup> m_groups;
    std::vector<AudioMixerSnapshotDefinition> m_snapshots;
    std::string m_current;
};

// Registers the asset's record types for content. Safe to call more than once.
void RegisterAudioTypes();

}  // namespace Engine
