/*
 * Puts the follower on a path at the point nearest its current position, so the runner must be
 * placed before Setup runs.
 */
#include "game/runner/PlayerSplineController.h"

#include <cassert>

namespace ZBGameplay {

void PlayerSplineController::Setup(Engine::PathSpline* spline) {
    assert(spline && "PlayerSplineController::Setup: needs a path");
    if (!spline) return;
    SetPath(Engine::Ref<Engine::PathSpline>(spline), spline->GetNearestRelativePosition(GetTransform().Position()));
}

}  // namespace ZBGameplay
