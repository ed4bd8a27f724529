/*
 * Checks the distance at which a ray or a moving sphere first meets a sphere, box or capsule. Two
 * tables hold hand-worked distances, covering grazes, misses, starts inside a shape and the
 * maximum distance. A third test draws random shapes and compares each cast with the overlap test
 * sampled along the same line, so it depends on Overlaps being right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/physics/Overlap.h"
#include "engine/physics/ShapeCast.h"

namespace {

using namespace Engine;

const float kRoot2 = std::sqrt(2.0f);
const float kInfinity = std::numeric_limits<float>::infinity();
const Vector3 kAlongX{1, 0, 0};
const AxisAlignedBox kUnitBox{{0, 0, 0}, {1, 1, 1}};
const Capsule kUpright{{0, -1, 0}, {0, 1, 0}, 0.5f};                // y from -1.5 to 1.5
const OrientedBox kDiamond{{0, 0, 0}, {1, 1, 1}, Euler(0, 45, 0)};  // |x| + |z| <= sqrt 2

// An empty distance means the cast must miss. A distance of 0 means it starts touching or inside
// the shape.
struct CastCase {
    const char* name;
    Vector3 origin;
    float radius;  // 0: a ray
    Vector3 direction;
    float maxDistance;
    Shape shape;
    std::optional<float> distance;
};

void ExpectCases(const std::vector<CastCase>& cases) {
    for (const CastCase& c : cases) {
        // Radius 0 picks the ray function, so one table format serves both kinds of cast.
        const std::optional<float> hit = c.radius == 0.0f
                                             ? Raycast(c.origin, c.direction, c.maxDistance, c.shape)
                                             : SphereCast(c.origin, c.radius, c.direction, c.maxDistance, c.shape);
        // An assertion, because the distance is read next and must exist on both sides. A failure
        // leaves this helper, so later rows of the table are not run.
        ASSERT_EQ(hit.has_value(), c.distance.has_value()) << c.name;
        if (hit) {
            EXPECT_NEAR(*hit, *c.distance, 1e-4f) << c.name;
        }
    }
}

TEST(ShapeCast, RaysAgainstEveryShape) {
    // Distances are in world units whatever the direction's length, the maximum is inclusive, and
    // a zero direction misses. At z = 1.2 the diamond's face is at x = -(1.414 - 1.2) = -0.214, so
    // the ray travels 4.786. At y = 1.3 the ray is 0.3 above the cap's centre, where the cap is
    // sqrt(0.25 - 0.09) = 0.4 deep, giving 5 - 0.4 = 4.6.
    ExpectCases({
        {"ray hits sphere", {0, 0, -5}, 0, {0, 0, 1}, kInfinity, Sphere{{0, 0, 0}, 1}, 4.0f},
        {"ray direction is normalised", {0, 0, -5}, 0, {0, 0, 10}, kInfinity, Sphere{{0, 0, 0}, 1}, 4.0f},
        {"ray grazes sphere", {1, 0, -5}, 0, {0, 0, 1}, kInfinity, Sphere{{0, 0, 0}, 1}, 5.0f},
        {"ray misses sphere", {1.01f, 0, -5}, 0, {0, 0, 1}, kInfinity, Sphere{{0, 0, 0}, 1}, std::nullopt},
        {"ray starts inside sphere", {0.5f, 0, 0}, 0, {0, 0, 1}, kInfinity, Sphere{{0, 0, 0}, 1}, 0.0f},
        {"ray points away from sphere", {0, 0, -5}, 0, {0, 0, -1}, kInfinity, Sphere{{0, 0, 0}, 1}, std::nullopt},
        {"sphere just past max distance", {0, 0, -5}, 0, {0, 0, 1}, 3.99f, Sphere{{0, 0, 0}, 1}, std::nullopt},
        {"sphere at max distance", {0, 0, -5}, 0, {0, 0, 1}, 4.0f, Sphere{{0, 0, 0}, 1}, 4.0f},
        {"zero direction", {0, 0, -5}, 0, {0, 0, 0}, kInfinity, Sphere{{0, 0, 0}, 1}, std::nullopt},
        {"ray hits box face", {-5, 0.3f, 0.2f}, 0, kAlongX, kInfinity, kUnitBox, 4.0f},
        {"ray grazes box top", {-5, 1, 0}, 0, kAlongX, kInfinity, kUnitBox, 4.0f},
        {"ray passes over box", {-5, 1.001f, 0}, 0, kAlongX, kInfinity, kUnitBox, std::nullopt},
        {"ray starts inside box", {0.9f, 0, 0}, 0, {0, -1, 0}, kInfinity, kUnitBox, 0.0f},
        {"ray hits turned box corner", {-5, 0, 0}, 0, kAlongX, kInfinity, kDiamond, 5.0f - kRoot2},
        {"ray hits turned box face", {-5, 0, 1.2f}, 0, kAlongX, kInfinity, kDiamond, 5.0f - (kRoot2 - 1.2f)},
        {"ray misses turned box", {-5, 0, 1.42f}, 0, kAlongX, kInfinity, kDiamond, std::nullopt},
        {"ray hits capsule side", {-5, 0, 0}, 0, kAlongX, kInfinity, kUpright, 4.5f},
        {"ray hits capsule end from above", {0, 5, 0}, 0, {0, -1, 0}, kInfinity, kUpright, 3.5f},
        // Past the segment's end the rounded cap is hit, later than a flat cylinder top.
        {"ray hits capsule cap from the side", {-5, 1.3f, 0}, 0, kAlongX, kInfinity, kUpright, 4.6f},
        {"ray down the axis, off centre",
         {0.2f, 5, 0},
         0,
         {0, -1, 0},
         kInfinity,
         kUpright,
         4.0f - std::sqrt(0.25f - 0.04f)},
        {"ray misses capsule cap", {-5, 1.41f, 0.3f}, 0, kAlongX, kInfinity, kUpright, std::nullopt},
        {"ray starts inside capsule", {0, 1.2f, 0}, 0, kAlongX, kInfinity, kUpright, 0.0f},
    });
}

TEST(ShapeCast, SpheresAgainstEveryShape) {
    // Passing 0.3 above the edge, the sphere's centre gets to within sqrt(0.25 - 0.09) = 0.4 of
    // it, so contact comes at 4 - 0.4 = 3.6; a box grown by the radius would give 3.5. At a corner
    // both offsets count: 0.09 + 0.09 = 0.18, while 1.36 gives 0.259, more than 0.25, and misses.
    // The gate rows work out as 60 - 0.1 - 1 = 58.9 and 102 - 0.1 - 1 = 100.9, past the limit.
    ExpectCases({
        {"sphere hits sphere", {0, 0, -5}, 1, {0, 0, 1}, kInfinity, Sphere{{0, 0, 0}, 1}, 3.0f},
        {"sphere grazes sphere", {0, 0, 0}, 1, {0, 0, 1}, kInfinity, Sphere{{0, 2, 5}, 1}, 5.0f},
        {"sphere passes sphere", {0, 0, 0}, 1, {0, 0, 1}, kInfinity, Sphere{{0, 2.01f, 5}, 1}, std::nullopt},
        {"sphere starts touching", {0, 0, 0}, 1, {0, 0, 1}, kInfinity, Sphere{{2, 0, 0}, 1}, 0.0f},
        {"sphere hits box face", {-5, 0, 0}, 0.5f, kAlongX, kInfinity, kUnitBox, 3.5f},
        // Against an edge the box is rounded: later than a box grown by the radius.
        {"sphere hits box edge", {-5, 1.3f, 0}, 0.5f, kAlongX, kInfinity, kUnitBox, 3.6f},
        {"sphere hits box corner",
         {-5, 1.3f, 1.3f},
         0.5f,
         kAlongX,
         kInfinity,
         kUnitBox,
         4.0f - std::sqrt(0.25f - 0.18f)},
        {"sphere passes box corner", {-5, 1.36f, 1.36f}, 0.5f, kAlongX, kInfinity, kUnitBox, std::nullopt},
        {"sphere starts overlapping box", {-1.4f, 0, 0}, 0.5f, kAlongX, kInfinity, kUnitBox, 0.0f},
        {"sphere hits turned box edge", {-5, 0, 0}, 0.5f, kAlongX, kInfinity, kDiamond, 4.5f - kRoot2},
        {"sphere hits capsule side", {-5, 0, 0}, 0.5f, kAlongX, kInfinity, kUpright, 4.0f},
        {"sphere grazes capsule cap", {-5, 2, 0}, 0.5f, kAlongX, kInfinity, kUpright, 5.0f},
        {"sphere passes capsule cap", {-5, 2.01f, 0}, 0.5f, kAlongX, kInfinity, kUpright, std::nullopt},
        // The runner's gate look-ahead: radius 1, forward, at most 100 units.
        {"look-ahead finds gate", {0, 1, 0}, 1, {0, 0, 1}, 100, AxisAlignedBox{{0.5f, 1, 60}, {2, 2, 0.1f}}, 58.9f},
        {"look-ahead ignores gate past 100",
         {0, 1, 0},
         1,
         {0, 0, 1},
         100,
         AxisAlignedBox{{0.5f, 1, 102}, {2, 2, 0.1f}},
         std::nullopt},
    });
}

// Sweeping a sphere along a line meets a convex shape over one interval of distances,
// so stepping the overlap test along the line brackets the first contact. This checks
// the casts against the overlap tests, which are computed independently.
TEST(ShapeCast, FirstContactAgreesWithSteppedOverlapTests) {
    // A fixed seed makes the runs repeat, so the round and shape in a failure message can be found
    // again.
    std::mt19937 random(20260);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> size(0.2f, 1.5f);
    const auto point = [&](float spread) { return Vector3(unit(random), unit(random), unit(random)) * spread; };
    const auto rotation = [&] { return Euler(unit(random) * 180, unit(random) * 180, unit(random) * 180); };

    // Sets both the cost, up to about 1200 overlap tests per cast, and how closely the first
    // contact is pinned down.
    constexpr float kStep = 0.01f;
    constexpr float kMaxDistance = 12.0f;
    int hits = 0;
    for (int round = 0; round < 120; ++round) {
        // One of each kind per round, with fresh sizes, so 120 rounds make 480 casts.
        const std::vector<Shape> shapes = {
            Sphere{point(1), size(random)},
            AxisAlignedBox{point(1), {size(random), size(random), size(random)}},
            OrientedBox{point(1), {size(random), size(random), size(random)}, rotation()},
            Capsule{point(1.5f), point(1.5f), size(random) * 0.6f},
        };
        for (const Shape& shape : shapes) {
            // Starts about 5 away from the middle, where the shapes are. The small offset keeps
            // the vector being normalised from being zero in practice, which would give NaN.
            const Vector3 origin = point(1) + glm::normalize(point(1) + Vector3(0.01f)) * 5.0f;
            // Aims at a random point near the shapes, so that many casts hit but some pass by or
            // only graze.
            const Vector3 direction = glm::normalize(point(2) - origin);
            // Each third round sends a sphere of radius 0 through SphereCast, which must then
            // behave like a ray. The other rounds use radii from 0.1 to 0.75.
            const float radius = round % 3 == 0 ? 0.0f : size(random) * 0.5f;

            std::optional<float> firstStep;
            for (float t = 0.0f; t <= kMaxDistance; t += kStep) {
                // The first sample that overlaps comes at most one step after the true contact, so
                // the search can stop here.
                if (Overlaps(Shape{Sphere{origin + direction * t, radius}}, shape)) {
                    firstStep = t;
                    break;
                }
            }
            const std::optional<float> hit = SphereCast(origin, radius, direction, kMaxDistance, shape);
            if (firstStep) {
                ++hits;
                ASSERT_TRUE(hit.has_value()) << "round " << round << ", shape " << shape.index();
                // Contact at 3.456 is first sampled at 3.46, so the cast may answer from 3.449 to
                // 3.461: one step back, plus 0.001 on both sides for rounding.
                EXPECT_LE(*hit, *firstStep + 1e-3f) << "round " << round << ", shape " << shape.index();
                EXPECT_GE(*hit, *firstStep - kStep - 1e-3f) << "round " << round << ", shape " << shape.index();
            } else if (hit) {
                // Only a graze shorter than one step may slip between the samples.
                EXPECT_TRUE(Overlaps(Shape{Sphere{origin + direction * *hit, radius + 1e-3f}}, shape))
                    << "round " << round << ", shape " << shape.index();
            }
        }
    }
    // Without this the test could pass while checking almost nothing, since a round in which both
    // methods miss compares no distances.
    EXPECT_GT(hits, 100) << "the random rays should mostly hit";
}

}  // namespace
