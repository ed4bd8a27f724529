#pragma once
// A clip: a length in seconds and the tracks it keys. A clip without tracks still has
// a length, so a state can time a sequence that animates nothing.

#include <string>
#include <vector>

#include "engine/animation/AnimationTrack.h"

namespace Engine {

struct AnimationClip {
    std::string name;
    float length = 0.0f;
    std::vector<AnimationTrack> tracks;
};

}  // namespace Engine
