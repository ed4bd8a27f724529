/*
 * Gives motion routines the active world's frame delta, real or scaled; with asserts compiled out,
 * a missing world yields zero time.
 */
#include "toolkit/motion/BlendStep.h"

#include <cassert>

#include "engine/world/World.h"

namespace ZBGameplay::BlendStep {

float FrameTime(bool unscaled) {
    const Engine::World* world = Engine::World::Active();
    assert(world && "motion routines step inside a live world");
    if (!world) return 0.0f;
    const Engine::Time& time = world->Time();
    return unscaled ? time.UnscaledDeltaTime() : time.DeltaTime();
}

}  // namespace ZBGameplay::BlendStep
