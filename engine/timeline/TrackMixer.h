#pragma once
// What a track does when its timeline is evaluated. A track asset creates one mixer per
// director that plays it (TrackAsset::CreateMixer), with the binding the director
// holds for it; each evaluation hands the mixer every clip of the track with its
// weight at the evaluated time, and the mixer blends them into whatever it drives.

#include <span>

#include "engine/timeline/TimelineClip.h"

namespace Engine {

struct ClipState {
    const TimelineClip* clip = nullptr;
    // 0..1 (0 outside the clip).
    float weight = 0.0f;
    // The evaluated time lies inside the clip.
    bool active = false;
    // The clip's own time (TimelineClip::ToLocalTime).
    double localTime = 0.0;
};

struct TrackFrame {
    // The director's time being evaluated (after its wrap mode), and that of the
    // evaluation before (equal on the first one).
    double time = 0.0;
    double previousTime = 0.0;
    bool firstEvaluation = true;
    // Game time since the last frame in which this director was evaluated: the frame's
    // delta the first time in a frame, 0 when evaluated again within the same frame.
    float deltaTime = 0.0f;
    // Every clip of the track, in the track's order.
    std::span<const ClipState> clips;
};

class TrackMixer {
public:
    virtual ~TrackMixer() = default;
    virtual void Mix(const TrackFrame& frame) = 0;
};

}  // namespace Engine
