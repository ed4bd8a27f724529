/*
 * Works out a clip's fade weight from its timing and the blend spans its track filled in.
 */
#include "engine/timeline/TimelineClip.h"

#include <algorithm>

namespace Engine {

float TimelineClip::WeightAt(double time) const {
    const double in = blendInDuration > 0.0 ? blendInDuration : easeInDuration;
    const double out = blendOutDuration > 0.0 ? blendOutDuration : easeOutDuration;
    double weight = 1.0;
    if (in > 0.0 && time < start + in) weight = (time - start) / in;
    // Where both fades apply the lower ramp wins: start 0, duration 2, both fades 2, time 1.5
    // gives min(0.75, 0.25) = 0.25.
    if (out > 0.0 && time > End() - out) weight = std::min(weight, (End() - time) / out);
    return static_cast<float>(std::clamp(weight, 0.0, 1.0));
}

}  // namespace Engine
