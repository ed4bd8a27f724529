#pragma once
// Automatic handles: each point with m_autoHandles on gets handles along the line
// from its previous to its next neighbour (one-sided at the ends), sized by
// `smoothness` times the distance to the neighbour on that side, and is turned to
// face along that line with its up kept as close as it was. A point that keeps its
// heading only gets new handle lengths. Handles and rotations of the other points
// are left as they are.

#include <vector>

#include "engine/paths/BezierControlPoint.h"

namespace Engine {

void ResolveAutomaticHandles(std::vector<BezierControlPoint>& points, float smoothness);

}  // namespace Engine
