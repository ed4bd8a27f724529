#pragma once
// A clip on a timeline track: when it plays (start, duration), how it fades (blend-in
// and blend-out weights), how its own time runs (clip-in, speed), and what it carries
// (a payload of the track's clip kind, e.g. the game's PlayableFogAsset).
//
// Weight at a time t inside the clip: 1, ramped linearly up over the blend-in and down
// over the blend-out. The blend-in is the overlap with an earlier clip on the same
// track when there is one (the track works these out), else the authored ease-in; the
// blend-out likewise. So over the overlap of two clips the earlier one's weight falls
// as the later one's rises, and the two always sum to 1.

#include <memory>
#include <string>

namespace Engine {

// The base of clip payloads; each track kind has its own (the game's PlayableFog.h has one).
struct ClipAsset {
    virtual ~ClipAsset() = default;
};

struct TimelineClip {
    std::string displayName;
    double start = 0.0;
    double duration = 1.0;
    // Fades from and to nothing where no other clip overlaps (seconds).
    double easeInDuration = 0.0;
    double easeOutDuration = 0.0;
    // Local time at the clip's start, and how fast local time runs.
    double clipIn = 0.0;
    double timeScale = 1.0;
    // Overlaps with neighbouring clips; set by the track.
    double blendInDuration = 0.0;
    double blendOutDuration = 0.0;
    std::shared_ptr<const ClipAsset> asset;

    double End() const { return start + duration; }
    // The clip's own time at track time `time`.
    double ToLocalTime(double time) const { return clipIn + (time - start) * timeScale; }
    // The weight at `time`, for a time inside the clip (see above).
    float WeightAt(double time) const;

    // The payload as its kind, or null when it is another kind (or none).
    template <typename T>
    const T* As() const {
        return dynamic_cast<const T*>(asset.get());
    }
};

}  // namespace Engine
