#pragma once
// Where a spot stands across the road: its sideways offset from the path nearest to it,
// positive to the left of the way that path runs (the runner's steering sense). The
// chunks' paths are stitched end to end, so the nearest one is the one the spot stands
// beside; of paths equally near, the first in the list counts.

#include <optional>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/paths/PathSpline.h"

namespace LifepathApp {

// None for an empty list.
std::optional<float> SidewaysOffset(const std::vector<const Engine::PathSpline*>& paths, const Engine::Vector3& spot);

}  // namespace LifepathApp
