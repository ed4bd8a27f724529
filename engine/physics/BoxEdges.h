#pragma once

#include "engine/math/MathTypes.h"

namespace Engine {

// Calls visit(from, to) for each of the twelve edges of the box centred at the origin
// with these half extents.
template <typename Visit>
void ForEachBoxEdge(const Vector3& halfExtents, Visit visit) {
    const Vector3& h = halfExtents;
    for (int axis = 0; axis < 3; ++axis) {
        const int j = (axis + 1) % 3;
        const int k = (axis + 2) % 3;
        for (float sj : {-1.0f, 1.0f}) {
            for (float sk : {-1.0f, 1.0f}) {
                Vector3 from(0.0f);
                from[j] = sj * h[j];
                from[k] = sk * h[k];
                Vector3 to = from;
                from[axis] = -h[axis];
                to[axis] = h[axis];
                visit(from, to);
            }
        }
    }
}

}  // namespace Engine
