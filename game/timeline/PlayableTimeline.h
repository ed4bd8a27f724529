#pragma once
// The mood timeline's nested-timeline track (TimelineTrackAsset): drives another
// director (bound by the director: an object with a PlayableDirector), which it
// switches to manual updates. Its mixer, PlayableTimelineTrack:
//   Synchronous clips: while the time is inside the clip, the bound director's time is
//     (clip's local time / clip's duration) x its duration, and it is evaluated, so it
//     follows the outer scrub.
//   Asynchronous clips: when the outer time crosses the clip's start or end (either
//     way) between two evaluations (m_prevTime to now), the bound director starts
//     running by itself in the direction the outer time moved (m_timeDirection, +1 when
//     it grew). Every evaluation a running director advances by the frame time in its
//     direction and is evaluated; past 0 or its duration it is clamped there and stops.
//
// A clip's fields (PlayableTimelineAsset; start and end filled from the clip when the
// track is built) are copied into its behaviour (PlayableTimeline).
//
//   {"type": "TimelineTrackAsset", "name": "Platform", "clips": [
//      {"start": 4, "duration": 2, "playMode": "Asynchronous"}]}

#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/timeline/TrackAsset.h"

namespace Engine {
class PlayableDirector;
}

namespace ZBGameplay {

enum class PlayMode { Synchronous = 0, Asynchronous = 1 };

struct PlayableTimeline {
    double start = 0.0;
    double end = 0.0;
    PlayMode playMode = PlayMode::Synchronous;
};

struct PlayableTimelineAsset : Engine::ClipAsset {
    // Seconds on the outer timeline; the clip's own start and end once the track is built.
    double start = 0.0;
    double end = 0.0;
    PlayMode playMode = PlayMode::Synchronous;

    PlayableTimeline CreatePlayable() const { return {start, end, playMode}; }
};

class TimelineTrackAsset : public Engine::TrackAssetOf<PlayableTimelineAsset> {
public:
    std::unique_ptr<Engine::TrackMixer> CreateMixer(const Engine::TrackMixerContext& context) const override;
};

class PlayableTimelineTrack : public Engine::TrackMixer {
public:
    struct Running {
        Engine::Ref<Engine::PlayableDirector> director;
        int direction = 1;  // +1 forwards, -1 backwards
    };

    PlayableTimelineTrack(Engine::PlayableDirector* bound, std::vector<PlayableTimeline> playables);

    void Mix(const Engine::TrackFrame& frame) override;

    Engine::PlayableDirector* Bound() const { return m_bound.Get(); }
    const std::vector<PlayableTimeline>& Playables() const { return m_playables; }
    // Directors running by themselves after an asynchronous clip was crossed.
    const std::vector<Running>& AsyncPlayables() const { return m_asyncPlayableList; }
    int TimeDirection() const { return m_timeDirection; }

private:
    void StartRunning(int direction);
    void AdvanceRunning(float deltaTime);

    Engine::Ref<Engine::PlayableDirector> m_bound;
    std::vector<PlayableTimeline> m_playables;
    std::vector<Running> m_asyncPlayableList;
    double m_prevTime = 0.0;
    int m_timeDirection = 1;
    bool m_evaluated = false;
};

}  // namespace ZBGameplay
