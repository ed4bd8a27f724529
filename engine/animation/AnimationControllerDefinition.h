#pragma once
// The authored shape of an animation controller: layers, each with its named states.
// Layer 0 is the base layer; a higher layer overrides what is below it by its weight,
// for the properties its playing states key.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace Engine {

struct AnimationStateDefinition {
    std::string name;
    std::int32_t nameHash = 0;  // AnimationNameHash(name)
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;  // multiplies the controller's speed; negative plays backwards
    bool loop = false;

    float Length() const { return clip ? clip->length : 0.0f; }
};

struct AnimationLayerDefinition {
    std::string name;
    float weight = 1.0f;       // the base layer always counts as 1
    std::string defaultState;  // entered when the controller starts; empty: none
    std::vector<AnimationStateDefinition> states;
};

struct AnimationControllerDefinition {
    std::string name;  // for messages; may be empty
    std::vector<AnimationLayerDefinition> layers;
};

// A state with a clip of `length` seconds and no tracks, for timing-only states.
AnimationStateDefinition MakeAnimationState(std::string name, float length, bool loop = false);

}  // namespace Engine
