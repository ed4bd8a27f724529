#pragma once
// The runner's path follower: a PathFollower that the session sets up with the stage's
// start path. The runner drives its speed and sideways offset (offset radius). Its
// speed in the template is 0, so it does not move before the run starts.

#include "engine/paths/PathFollower.h"
#include "engine/paths/PathSpline.h"

namespace ZBGameplay {

class PlayerSplineController : public Engine::PathFollower {
public:
    // Follows `spline` from the point on it nearest to where the runner stands (the
    // spawn point) and puts the runner there. A null path is a programming error.
    void Setup(Engine::PathSpline* spline);
};

}  // namespace ZBGameplay
