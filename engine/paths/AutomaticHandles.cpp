#include "engine/paths/AutomaticHandles.h"

#include <glm/geometric.hpp>

#include "engine/math/Rotation.h"

namespace Engine {
namespace {

constexpr float TINY_LENGTH = 1e-6f;

// Where the path runs through point i, before any normalisation; zero when the
// neighbours give no direction (a lone point, or neighbours on top of it).
Vector3 Heading(const std::vector<BezierControlPoint>& points, std::size_t i) {
    const Vector3& here = points[i].m_position;
    const bool hasPrevious = i > 0;
    const bool hasNext = i + 1 < points.size();
    Vector3 heading(0.0f);
    if (hasPrevious && hasNext) heading = points[i + 1].m_position - points[i - 1].m_position;
    // A hairpin (both neighbours in the same place) or a one-sided end.
    if (glm::length(heading) < TINY_LENGTH && hasNext) heading = points[i + 1].m_position - here;
    if (glm::length(heading) < TINY_LENGTH && hasPrevious) heading = here - points[i - 1].m_position;
    return heading;
}

}  // namespace

void ResolveAutomaticHandles(std::vector<BezierControlPoint>& points, float smoothness) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        BezierControlPoint& point = points[i];
        if (!point.m_autoHandles) continue;

        const bool hasPrevious = i > 0;
        const bool hasNext = i + 1 < points.size();
        float inLength = hasPrevious ? glm::distance(points[i - 1].m_position, point.m_position) * smoothness : 0.0f;
        float outLength = hasNext ? glm::distance(point.m_position, points[i + 1].m_position) * smoothness : 0.0f;
        // An end mirrors its one real handle, so a path continued past it stays smooth.
        if (!hasPrevious) inLength = outLength;
        if (!hasNext) outLength = inLength;

        if (!point.m_keepHeading) {
            const Vector3 heading = Heading(points, i);
            if (glm::length(heading) >= TINY_LENGTH)
                point.m_rotation = LookRotation(heading, point.m_rotation * Vec3::Up);
        }
        // The point now faces along the path, so the handles lie on its own z axis.
        point.m_handleIn = Vector3(0.0f, 0.0f, -inLength);
        point.m_handleOut = Vector3(0.0f, 0.0f, outLength);
    }
}

}  // namespace Engine
