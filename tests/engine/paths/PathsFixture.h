#pragma once
// A headless world with the path types registered, and helpers to lay paths out in code
// and to join them the way the game stitches its chunks.

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/paths/PathConnection.h"
#include "engine/paths/PathFollower.h"
#include "engine/paths/PathRegistration.h"
#include "engine/paths/PathSpline.h"
#include "tests/support/WorldFixture.h"

namespace PathsTestSupport {

class PathsFixture : public TestSupport::WorldFixture {
protected:
    PathsFixture() { Engine::RegisterPathTypes(); }

    // A path with automatic handles through world positions.
    Engine::PathSpline& MakePath(std::string name, const std::vector<Engine::Vector3>& positions) {
        Engine::PathSpline& path = Engine::PathSpline::Create(GetWorld(), std::move(name));
        for (const Engine::Vector3& position : positions) path.AddControlPoint(position);
        return path;
    }

    // Joins the end of `first` to the start of `second` at a new connection object, half
    // way between the two points and half way between their rotations, with both points
    // synced and the start of `second` as the follow-up of the end of `first`.
    Engine::PathConnection& Stitch(Engine::PathSpline& first, Engine::PathSpline& second) {
        const Engine::PathPointRef a = first.LastVisibleControlPoint();
        const Engine::PathPointRef b = second.FirstVisibleControlPoint();
        Engine::GameObject& object = Create(first.Name() + "->" + second.Name() + " Connection");
        Engine::PathConnection& connection = object.AddComponent<Engine::PathConnection>();
        connection.AddPoint(b);
        connection.AddPoint(a);
        for (const Engine::PathPointRef& point : {a, b}) {
            point.SetSyncPosition(true);
            point.SetSyncRotation(true);
        }
        object.GetTransform().SetPositionAndRotation((b.Position() + a.Position()) * 0.5f,
                                                     Engine::Slerp(b.Rotation(), a.Rotation(), 0.5f));
        a.SetFollowUp(b, Engine::PathHeading::Auto);
        return connection;
    }
};

inline float Distance(const Engine::Vector3& a, const Engine::Vector3& b) {
    return glm::distance(a, b);
}

}  // namespace PathsTestSupport
