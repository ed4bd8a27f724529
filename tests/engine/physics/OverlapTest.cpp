/*
 * Checks the yes-or-no overlap test between spheres, boxes and capsules, and the bounding boxes
 * computed for them, using tables of hand-worked cases. Rows mostly come in pairs that sit just on
 * either side of contact, so a small error in the geometry flips one of them. Shapes that exactly
 * touch count as overlapping throughout. ExpectCases runs a table in both argument orders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/physics/Overlap.h"

namespace {

using namespace Engine;

// Distance from the centre of a square of half extent 1 to its corner, and so how far such a box
// reaches along an axis once turned 45 degrees.
const float kRoot2 = std::sqrt(2.0f);

struct OverlapCase {
    const char* name;
    Shape a;
    Shape b;
    bool overlaps;
};

// The result must not depend on argument order, so each pair is also tried swapped. The row's name
// goes into the message because the failing line is the same for all rows.
void ExpectCases(const std::vector<OverlapCase>& cases) {
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps) << c.name;
        EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps) << c.name << " (swapped)";
    }
}

const Capsule kUpright{{0.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.5f};  // y from -1.5 to 1.5
// The second member holds half extents, so this box runs from -1 to 1 and is 2 wide; an equal box
// centred at x = 2 just touches it.
const AxisAlignedBox kUnitBox{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}};

TEST(Overlap, SphereAgainstEveryShape) {
    // The corner (1, 1, 1) is sqrt(0.75) = 0.866 from (1.5, 1.5, 1.5), so radius 0.8 misses and
    // 0.9 reaches. The turned box reaches x = 1.414, within 0.25 of a sphere at 1.6, while the
    // unturned one stops at 1. Beside the cap, the sphere is 1.131 from the segment's end, more
    // than the radii's sum of 1.
    ExpectCases({
        {"spheres touching", Sphere{{0, 0, 0}, 1}, Sphere{{2, 0, 0}, 1}, true},
        {"spheres apart", Sphere{{0, 0, 0}, 1}, Sphere{{2.01f, 0, 0}, 1}, false},
        {"sphere inside sphere", Sphere{{0, 0, 0}, 3}, Sphere{{0.5f, 0, 0}, 0.1f}, true},
        {"sphere touching box face", Sphere{{2, 0, 0}, 1}, kUnitBox, true},
        {"sphere off box corner, bounds overlap", Sphere{{1.5f, 1.5f, 1.5f}, 0.8f}, kUnitBox, false},
        {"sphere reaching box corner", Sphere{{1.5f, 1.5f, 1.5f}, 0.9f}, kUnitBox, true},
        {"sphere centre inside box", Sphere{{0.2f, 0.3f, 0}, 0.01f}, kUnitBox, true},
        // Turned 45 degrees about y the box is the diamond |x| + |z| <= sqrt 2.
        {"sphere reaching turned box corner", Sphere{{1.6f, 0, 0}, 0.25f},
         OrientedBox{{0, 0, 0}, {1, 1, 1}, Euler(0, 45, 0)}, true},
        {"same sphere, box not turned", Sphere{{1.6f, 0, 0}, 0.25f}, OrientedBox{{0, 0, 0}, {1, 1, 1}}, false},
        {"sphere off turned box face", Sphere{{1.2f, 0, 1.2f}, 0.5f},
         OrientedBox{{0, 0, 0}, {1, 1, 1}, Euler(0, 45, 0)}, false},
        {"same sphere, box not turned, near its edge", Sphere{{1.2f, 0, 1.2f}, 0.5f}, OrientedBox{{0, 0, 0}, {1, 1, 1}},
         true},
        {"sphere touching capsule end cap", Sphere{{0, 2.5f, 0}, 1}, kUpright, true},
        {"sphere above capsule end cap", Sphere{{0, 2.51f, 0}, 1}, kUpright, false},
        {"sphere touching capsule side", Sphere{{1, 0, 0}, 0.5f}, kUpright, true},
        // A flat-topped cylinder would reach this sphere; the rounded cap does not.
        {"sphere beside rounded cap", Sphere{{0.8f, 1.8f, 0}, 0.5f}, kUpright, false},
        {"sphere and zero-length capsule", Sphere{{1.5f, 0, 0}, 0.5f}, Capsule{{0, 0, 0}, {0, 0, 0}, 1}, true},
    });
}

TEST(Overlap, BoxesAxisAlignedAndTurned) {
    // Both boxes turned 45 degrees so that one's vertical edge faces the other's edge
    // along z: only the cross product of those edges (the world x axis) separates them.
    const auto edgeToEdge = [](float gap) {
        // Each box reaches sqrt 2 towards the other along x, so centres 2 * sqrt 2 + gap apart
        // leave exactly the gap between the edges. The name is left empty for the callers to fill
        // in.
        return OverlapCase{"", OrientedBox{{0, 0, 0}, {1, 1, 1}, Euler(0, 45, 0)},
                           OrientedBox{{2 * kRoot2 + gap, 0, 0}, {1, 1, 1}, Euler(0, 0, 45)}, gap <= 0};
    };
    OverlapCase edgeApart = edgeToEdge(0.1f);
    edgeApart.name = "turned boxes, edges apart";
    OverlapCase edgeCrossing = edgeToEdge(-0.1f);
    edgeCrossing.name = "turned boxes, edges crossing";

    // A long thin box along the diagonal towards the unit box, or across it.
    const OrientedBox towards{{2.5f, 2.5f, 0}, {3, 0.1f, 0.1f}, Euler(0, 0, 45)};
    // Its long side runs across the diagonal, so its near face is 3.54 - 0.1 = 3.44 from the
    // origin, well past the unit box's corner at 1.41. Its bounds still start at 2.5 - 2.19 = 0.31
    // in x and y, so a test of bounds alone would wrongly report contact.
    const OrientedBox across{{2.5f, 2.5f, 0}, {3, 0.1f, 0.1f}, Euler(0, 0, -45)};

    // A corner turned towards the unit box reaches back by 1.414: from 2.5 it ends at 1.086, short
    // of the face at 1, and from 2.4 at 0.986, inside it. The last row places the second box 2
    // along the first one's own turned x axis, so their faces meet.
    ExpectCases({
        {"boxes touching faces", kUnitBox, AxisAlignedBox{{2, 0, 0}, {1, 1, 1}}, true},
        {"boxes apart", kUnitBox, AxisAlignedBox{{2.01f, 0, 0}, {1, 1, 1}}, false},
        {"box inside box", kUnitBox, AxisAlignedBox{{0.1f, 0, 0}, {0.2f, 0.2f, 0.2f}}, true},
        {"boxes apart on one axis only", kUnitBox, AxisAlignedBox{{1.5f, 1.5f, 2.5f}, {1, 1, 1}}, false},
        {"turned box corner short of box", kUnitBox, OrientedBox{{2.5f, 0, 0}, {1, 1, 1}, Euler(0, 0, 45)}, false},
        {"turned box corner into box", kUnitBox, OrientedBox{{2.4f, 0, 0}, {1, 1, 1}, Euler(0, 0, 45)}, true},
        {"thin box pointing at box", kUnitBox, towards, true},
        {"thin box across, bounds overlap", kUnitBox, across, false},
        edgeApart,
        edgeCrossing,
        {"turned boxes touching faces", OrientedBox{{0, 0, 0}, {1, 1, 1}, Euler(0, 30, 0)},
         OrientedBox{Euler(0, 30, 0) * Vector3(2.0f, 0.0f, 0.0f), {1, 1, 1}, Euler(0, 30, 0)}, true},
    });
}

TEST(Overlap, CapsulesAgainstBoxesAndCapsules) {
    // The box edge at (1, 1) is 1.414 from a capsule axis at (2, 2), between the radii 1.4 and
    // 1.42. In the corner rows the nearer end of the segment is its second point, so both ends
    // have to be considered.
    ExpectCases({
        // Parallel to the top face and longer than it: the nearest points are mid-face.
        {"capsule lying on box top", kUnitBox, Capsule{{-3, 1.5f, 0}, {3, 1.5f, 0}, 0.5f}, true},
        {"capsule just above box top", kUnitBox, Capsule{{-3, 1.5f, 0}, {3, 1.5f, 0}, 0.49f}, false},
        {"capsule beside box edge", kUnitBox, Capsule{{2, 2, -3}, {2, 2, 3}, 1.4f}, false},
        {"capsule reaching box edge", kUnitBox, Capsule{{2, 2, -3}, {2, 2, 3}, 1.42f}, true},
        {"thin capsule through box", kUnitBox, Capsule{{-5, 0.5f, 0.5f}, {5, -0.5f, 0}, 0.01f}, true},
        {"capsule cap short of box corner", kUnitBox, Capsule{{3, 3, 3}, {1.5f, 1.5f, 1.5f}, 0.8f}, false},
        {"capsule cap on box corner", kUnitBox, Capsule{{3, 3, 3}, {1.5f, 1.5f, 1.5f}, 0.9f}, true},
        {"capsule past turned box corner", OrientedBox{{0, 0, 0}, {1, 1, 1}, Euler(0, 45, 0)},
         Capsule{{1.6f, -3, 0}, {1.6f, 3, 0}, 0.15f}, false},
        {"capsule on turned box corner", OrientedBox{{0, 0, 0}, {1, 1, 1}, Euler(0, 45, 0)},
         Capsule{{1.6f, -3, 0}, {1.6f, 3, 0}, 0.2f}, true},
        {"capsules side by side touching", kUpright, Capsule{{1, -1, 0}, {1, 1, 0}, 0.5f}, true},
        {"capsules crossing apart", kUpright, Capsule{{-2, 0, 1.01f}, {2, 0, 1.01f}, 0.5f}, false},
        {"capsules crossing touching", kUpright, Capsule{{-2, 0, 1}, {2, 0, 1}, 0.5f}, true},
        {"capsules end to end touching", kUpright, Capsule{{0, 2, 0}, {0, 4, 0}, 0.5f}, true},
        {"capsules end to end apart", kUpright, Capsule{{0, 2.1f, 0}, {0, 4, 0}, 0.5f}, false},
    });
}

TEST(Overlap, BoundsEncloseEveryShape) {
    // At 45 degrees about z, x and y each take cos 45 + sin 45 = 1.414 from the two unit half
    // extents, while z keeps 1.
    const AxisAlignedBox turned = BoundsOf(Shape{OrientedBox{{1, 2, 3}, {1, 1, 1}, Euler(0, 0, 45)}});
    EXPECT_NEAR(turned.halfExtents.x, kRoot2, 1e-5f);
    EXPECT_NEAR(turned.halfExtents.y, kRoot2, 1e-5f);
    EXPECT_NEAR(turned.halfExtents.z, 1.0f, 1e-5f);
    EXPECT_EQ(turned.center, Vector3(1, 2, 3));

    // The segment rises in x and falls in y, so the minimum takes x from one end and y from the
    // other before the radius is added.
    const AxisAlignedBox capsule = BoundsOf(Shape{Capsule{{0, 0, 0}, {2, -2, 0}, 0.5f}});
    EXPECT_EQ(capsule.Min(), Vector3(-0.5f, -2.5f, -0.5f));
    EXPECT_EQ(capsule.Max(), Vector3(2.5f, 0.5f, 0.5f));
}

}  // namespace
