#pragma once
// One run of the game: the platform services, the world, the first scene and the
// frame loop, through the quit sequence.

#include "app/client/Options.h"

namespace LifepathApp {

// The process exit code: 0 after a normal quit, 2 when the content or the start-up
// cannot run or an asked-for screenshot cannot be written.
int RunGame(const Options& options);

}  // namespace LifepathApp
