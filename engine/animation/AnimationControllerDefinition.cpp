/*
 * Builds a state around a clip that has a length but no tracks; the hash and the clip's name are
 * taken before `name` is moved away.
 */
#include "engine/animation/AnimationControllerDefinition.h"

#include <utility>

#include "engine/animation/AnimationNameHash.h"

namespace Engine {

AnimationStateDefinition MakeAnimationState(std::string name, float length, bool loop) {
    AnimationStateDefinition state;
    state.nameHash = AnimationNameHash(name);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    state.clip = std::move(clip);
    state.name = std::move(name);
    state.loop = loop;
    return state;
}

}  // namespace Engine
