/*
 * Compares SidewaysOffset with a plain search that samples every path in turn. The fixture builds
 * splines in a test world, and each test passes pointers to them in a chosen order together with a
 * spot. The result is the signed distance across the nearest path, or nothing for an empty list.
 * Where two paths are equally near, the order of the list decides, so that order is part of what
 * is tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/client/SidewaysOffset.h"
#include "engine/paths/PathRegistration.h"
#include "engine/paths/PathSample.h"
#include "tests/support/WorldFixture.h"

namespace {

using Engine::PathSpline;
using Engine::Vector3;

// Every path searched, in list order, the first at the least distance kept.
std::optional<float> EveryPathInOrder(const std::vector<const PathSpline*>& paths, const Vector3& spot) {
    // Starting from the largest float lets the first path always win; the strict comparison below
    // then keeps an earlier path on a tie. With no paths the loop never runs and the result stays
    // empty.
    float nearest = std::numeric_limits<float>::max();
    std::optional<float> offset;
    for (const PathSpline* path : paths) {
        const Engine::PathSample sample = path->GetSampleAtRelativePosition(path->GetNearestRelativePosition(spot));
        const float distance = glm::length(spot - sample.m_position);
        if (distance < nearest) {
            nearest = distance;
            // Projecting on the reversed right vector gives the sign: positive on the side facing
            // away from Right(), negative on the other.
            offset = glm::dot(spot - sample.m_position, -sample.Right());
        }
    }
    return offset;
}

class SidewaysOffsetTest : public TestSupport::WorldFixture {
protected:
    // The path types have to be registered before any test creates a spline.
    SidewaysOffsetTest() { Engine::RegisterPathTypes(); }

    // A path with automatic handles through world positions.
    const PathSpline& MakePath(std::string name, const std::vector<Vector3>& positions) {
        PathSpline& path = PathSpline::Create(GetWorld(), std::move(name));
        for (const Vector3& position : positions) path.AddControlPoint(position);
        return path;
    }
};

TEST_F(SidewaysOffsetTest, TheNearestPathCountsWhereverItStandsInTheList) {
    // Three straight chunks end to end along +z, and a bent one off to the side.
    const PathSpline& first = MakePath("First", {{0, 0, 0}, {0, 0, 10}});
    const PathSpline& second = MakePath("Second", {{0, 0, 10}, {0, 0, 20}});
    const PathSpline& third = MakePath("Third", {{0, 0, 20}, {0, 0, 30}});
    const PathSpline& bent = MakePath("Bent", {{6, 0, 0}, {9, 0, 12}, {6, 0, 24}});
    Step();
    // Listed against their order along z and with the bent path in front, so the nearest path is
    // often not the first one.
    const std::vector<const PathSpline*> paths{&bent, &third, &second, &first};

    // The first three spots lie beside First, Second and Third in turn. The fourth is 4 from
    // Second but 5 from Bent's middle point, the fifth only 1 from that point, and the last lies
    // before the start of First, where the nearest position is the path's end.
    const Vector3 spots[] = {{1.5f, 0, 4}, {-2, 0, 15}, {0.5f, 0, 29}, {4, 0, 12}, {8, 0, 12}, {-1, 0, -3}};
    for (const Vector3& spot : spots) {
        SCOPED_TRACE(spot.x);
        SCOPED_TRACE(spot.z);
        const std::optional<float> expected = EveryPathInOrder(paths, spot);
        ASSERT_TRUE(expected.has_value());
        // Exact equality, with no tolerance: any shortcut in the search may skip work but must not
        // alter the result.
        EXPECT_EQ(LifepathApp::SidewaysOffset(paths, spot), expected);
    }
    // Beside the straight chunks the offset is the spot's distance across them.
    EXPECT_NEAR(std::fabs(*LifepathApp::SidewaysOffset(paths, {1.5f, 0, 4})), 1.5f, 1e-3f);
    EXPECT_EQ(LifepathApp::SidewaysOffset({}, {0, 0, 0}), std::nullopt);
}

TEST_F(SidewaysOffsetTest, OfTwoPathsEquallyNearTheFirstInTheListCounts) {
    // Mirror images across the spot: the same distance, offsets of opposite sides.
    const PathSpline& right = MakePath("Right", {{2, 0, -5}, {2, 0, 5}});
    const PathSpline& left = MakePath("Left", {{-2, 0, -5}, {-2, 0, 5}});
    Step();
    // Both paths run along z at x = 2 and x = -2, so the spot at x = 0 is exactly 2 from each.
    const Vector3 spot{0, 0, 1};
    const std::optional<float> rightFirst = LifepathApp::SidewaysOffset({&right, &left}, spot);
    const std::optional<float> leftFirst = LifepathApp::SidewaysOffset({&left, &right}, spot);
    ASSERT_TRUE(rightFirst && leftFirst);
    EXPECT_EQ(rightFirst, EveryPathInOrder({&right, &left}, spot));
    EXPECT_EQ(leftFirst, EveryPathInOrder({&left, &right}, spot));
    EXPECT_NEAR(*rightFirst, -*leftFirst, 1e-4f);
    // Two offsets of zero would also pass the mirror check, so the size is tested as well.
    EXPECT_GT(std::fabs(*rightFirst), 1.0f);
}

}  // namespace
