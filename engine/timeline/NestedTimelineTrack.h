#pragma once
// A track that drives another director (bound by the director: an object with a
// PlayableDirector), which it switches to manual updates.
//   Synchronous clips: while the time is inside the clip, the bound director's time is
//     (clip's local time / clip's duration) x its duration, and it is evaluated, so it
//     follows the outer scrub.
//   Asynchronous clips: when the outer time crosses the clip's start or end (either
//     way) between two evaluations, the bound director starts running by itself in
//     the direction the outer time moved (forwards when it grew). Every evaluation a
//     running director advances by the frame time in its direction and is evaluated;
//     past 0 or its duration it is clamped there and stops running.
//
//   {"type": "NestedTimelineTrack", "name": "Platform", "clips": [
//      {"start": 4, "duration": 2, "playMode": "Asynchronous"}]}

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/timeline/TrackAsset.h"

namespace Engine {

class PlayableDirector;

enum class NestedPlayMode { Synchronous = 0, Asynchronous = 1 };

struct NestedTimelineClip : ClipAsset {
    NestedPlayMode playMode = NestedPlayMode::Synchronous;
};

class NestedTimelineTrack : public TrackAssetOf<NestedTimelineClip> {
public:
    std::unique_ptr<TrackMixer> CreateMixer(const TrackMixerContext& context) const override;
};

// The mixer of a nested-timeline track (exposed for inspection in tests and tools).
class NestedTimelineMixer : public TrackMixer {
public:
    struct Running {
        Ref<PlayableDirector> director;
        int direction = 1;  // +1 forwards, -1 backwards
    };

    explicit NestedTimelineMixer(PlayableDirector* bound);

    void Mix(const TrackFrame& frame) override;

    PlayableDirector* Bound() const { return m_bound.Get(); }
    // Directors running by themselves after an asynchronous clip was crossed.
    const std::vector<Running>& AsyncPlayables() const { return m_asyncPlayableList; }

private:
    void StartRunning(int direction);
    void AdvanceRunning(float deltaTime);

    Ref<PlayableDirector> m_bound;
    std::vector<Running> m_asyncPlayableList;
};

}  // namespace Engine
