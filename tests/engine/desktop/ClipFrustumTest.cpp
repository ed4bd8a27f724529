// The renderer's lane forms of the clip codes give the bits of the planes' own dot
// products, and a mesh box taken as inside every plane holds only points that are.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "engine/desktop/ClipFrustum.h"
#include "engine/render/Bounds.h"

namespace {

using Engine::Vector3;
using Engine::Desktop::ClipFrustum;
using Engine::Desktop::Columns;
using Engine::Desktop::Lanes;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// The point fills the first three lanes; the fourth is no part of it and is set to zero.
Lanes At(const Vector3& p) {
    return Lanes{p.x, p.y, p.z, 0.0f};
}

TEST(ClipFrustumTest, LaneCodesMatchThePlanes) {
    // The renderer's guard band at 720 x 1280, and planes that are not all finite.
    const ClipFrustum frusta[] = {
        {0.3f, 1000.0f, 0.65f, 1.15f}, {0.3f, 1000.0f, kInf, 1.15f}, {kNan, 50.0f, 1.0f, 1.0f}};
    // Chosen for the edges: points on the near and far planes at 0.3 and 1000, and on the sides,
    // where x is 0.65 times the depth. Then come signed zeros, values that are not finite, 3e38
    // close to the largest float, and 1e-40, which is below the normal range of a float.
    std::vector<Vector3> points = {
        {0.0f, 0.0f, 5.0f},    {0.0f, 0.0f, 0.3f},   {0.0f, 0.0f, 1000.0f},    {-0.65f, 0.0f, 1.0f},
        {0.65f, 0.0f, 1.0f},   {0.0f, 1.15f, 1.0f},  {0.0f, -1.15f, 1.0f},     {-0.0f, -0.0f, -0.0f},
        {0.0f, 0.0f, 0.0f},    {kNan, 0.0f, 5.0f},   {0.0f, kNan, 5.0f},       {0.0f, 0.0f, kNan},
        {kInf, 0.0f, 5.0f},    {0.0f, -kInf, 5.0f},  {0.0f, 0.0f, kInf},       {0.0f, 0.0f, -kInf},
        {1e30f, 1e30f, 1e30f}, {3e38f, 0.0f, 3e38f}, {-3e38f, -3e38f, -3e38f}, {1e-40f, -1e-40f, 0.3f},
    };
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-3000.0f, 3000.0f);
    // Depths run past both the near plane at 0.3 and the far plane at 1000, and below zero, so
    // points fall on either side of each.
    std::uniform_real_distribution<float> depth(-10.0f, 1200.0f);
    for (int i = 0; i < 20000; ++i) {
        const float z = depth(random);
        points.push_back({across(random), across(random), z});
        // On a side plane as floats put it, where a distance may round to zero.
        points.push_back({-0.65f * z, 1.15f * z, z});
        // On the right plane, but only halfway to the vertical limit, so this point tests one side
        // alone.
        points.push_back({0.65f * z, -1.15f * z * 0.5f, z});
    }
    for (const ClipFrustum& frustum : frusta) {
        // Kept for each frustum apart, so that one with many combinations cannot make up for
        // another where nearly every point gives the same codes.
        std::set<std::uint16_t> seen;
        for (const Vector3& p : points) {
            const std::uint16_t codes = frustum.Codes(p);
            // The form that takes a Vector3 is the reference, and the lanes have to give exactly
            // the same bits, also for points and planes that are not finite.
            ASSERT_EQ(frustum.Codes(At(p)), codes) << "(" << p.x << ", " << p.y << ", " << p.z << ")";
            seen.insert(codes);
        }
        // The points reached many combinations of planes, the ordinary frustum most.
        EXPECT_GT(seen.size(), 10u);
    }
}

TEST(ClipFrustumTest, ABoxTakenAsInsideHoldsOnlyPointsInside) {
    const ClipFrustum frustum(0.3f, 1000.0f, 0.65f, 1.15f);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
    int inside = 0;
    int outside = 0;
    for (int n = 0; n < 3000; ++n) {
        // Far from the origin and back near the camera, as a stage's objects are.
        const Vector3 eye{2000.0f * spread(random), 50.0f * unit(random), 2000.0f * spread(random)};
        // The left-handed view puts what lies ahead at positive depth, as the frustum's 0.3 to
        // 1000 expects.
        const Engine::Matrix4 view = glm::lookAtLH(eye, eye + Vector3{spread(random), -0.3f, 1.0f}, Vector3{0, 1, 0});
        const Engine::Matrix4 inverseView = glm::inverse(view);
        // Picked in camera space and carried back to the world, so the box lies 1 to 61 ahead
        // wherever the eye is. At depth 61 the side planes are about 39.7 from the middle, so
        // offsets of up to 30 can fall within them, while at small depths they often do not.
        const Vector3 centre(inverseView * Engine::Vector4(30.0f * spread(random), 30.0f * spread(random),
                                                           1.0f + 60.0f * unit(random), 1.0f));
        // Gives sizes from 0.001 to 1000, evenly spread over the powers of ten.
        const float scale = std::pow(10.0f, 3.0f * spread(random));
        // Applied to a point from the inside out: scale, then rotation, then the move. The height
        // has a factor of its own, 0.5 to 1.5 times the others, so the scale is not uniform.
        const Engine::Matrix4 model =
            glm::scale(glm::rotate(glm::translate(Engine::Matrix4(1.0f), centre), 6.0f * unit(random),
                                   glm::normalize(Vector3{spread(random), 1.0f, spread(random)})),
                       Vector3{scale, scale * (0.5f + unit(random)), scale});
        Engine::Bounds box;
        // One corner has no positive coordinate and the other no negative one, so the box always
        // contains its own origin, which the model matrix puts at the centre chosen above.
        box.Encapsulate({-unit(random), -unit(random), -unit(random)});
        box.Encapsulate({unit(random), unit(random), unit(random)});
        const Columns modelColumns(model);
        const Columns viewColumns(view);
        // A refusal is only counted and never held against the test: the promise runs one way,
        // from an accepted box to its points.
        if (!frustum.BoxInside(box, modelColumns, viewColumns)) {
            ++outside;
            continue;
        }
        ++inside;
        for (int i = 0; i < 64; ++i) {
            // The corners, then points inside and on a face.
            const auto between = [&](float low, float high) { return low + (high - low) * unit(random); };
            // For the first eight points the bits of i pick the corner: i = 5 takes the greatest
            // x, the least y and the greatest z. After that, every third point lies on the face of
            // greatest z.
            const Vector3 local = i < 8 ? Vector3{(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                                                  (i & 4) ? box.max.z : box.min.z}
                                        : Vector3{between(box.min.x, box.max.x), between(box.min.y, box.max.y),
                                                  i % 3 == 0 ? box.max.z : between(box.min.z, box.max.z)};
            // The point takes both steps in floats, model and then view, with the rounding this
            // brings. Near 2000 neighbouring floats are about 0.0001 apart, so a point can land
            // slightly off its exact place, and it still has to be inside.
            const Lanes world = modelColumns.Apply(local.x, local.y, local.z);
            const Lanes camera = viewColumns.Apply(world[0], world[1], world[2]);
            const Vector3 point{camera[0], camera[1], camera[2]};
            ASSERT_EQ(frustum.Codes(point), 0) << "box " << n << ", point " << i;
            ASSERT_EQ(frustum.InsideCodes(At(point)), 0) << "box " << n << ", point " << i;
        }
    }
    // Both answers came up often.
    EXPECT_GT(inside, 300);
    // Without both counts, a BoxInside that always gave the same answer could pass with little or
    // nothing checked.
    EXPECT_GT(outside, 300);
}

TEST(ClipFrustumTest, WhatIsNeverTakenAsInside) {
    // With both matrices the identity, the box coordinates below are camera coordinates and can be
    // held against the planes directly.
    const Columns identity{Engine::Matrix4(1.0f)};
    Engine::Bounds ahead;
    ahead.Encapsulate({-1.0f, -1.0f, 10.0f});
    ahead.Encapsulate({1.0f, 1.0f, 12.0f});
    // The plain box is accepted, so each refusal below comes from the one thing changed in its
    // case.
    EXPECT_TRUE(ClipFrustum(0.3f, 1000.0f, 0.65f, 1.15f).BoxInside(ahead, identity, identity));

    Engine::Bounds acrossNear = ahead;
    // Pulls the nearest depth of the box from 10 to 0.2, in front of the near plane at 0.3.
    acrossNear.Encapsulate({0.0f, 0.0f, 0.2f});
    Engine::Bounds onTheSide = ahead;
    // At depth 10 the plane stands at 0.65 * 10 = 6.5, so the box is truly inside by 0.0001. It is
    // refused because so small a gap could be lost to rounding.
    onTheSide.Encapsulate({6.4999f, 0.0f, 10.0f});  // a hair inside the right plane
    const struct {
        const char* what;
        ClipFrustum frustum;
        Engine::Bounds box;
    } cases[] = {
        {"a box across the near plane", {0.3f, 1000.0f, 0.65f, 1.15f}, acrossNear},
        {"a box too close to a side for rounding", {0.3f, 1000.0f, 0.65f, 1.15f}, onTheSide},
        {"an empty box", {0.3f, 1000.0f, 0.65f, 1.15f}, Engine::Bounds{}},
        {"planes that are not all finite", {0.3f, 1000.0f, kInf, 1.15f}, ahead},
        {"a far plane that is not a number", {0.3f, kNan, 0.65f, 1.15f}, ahead},
    };
    for (const auto& c : cases) EXPECT_FALSE(c.frustum.BoxInside(c.box, identity, identity)) << c.what;

    // A vertex that is not finite inside an accepted box still gets its codes.
    const ClipFrustum frustum(0.3f, 1000.0f, 0.65f, 1.15f);
    for (const Vector3& p : {Vector3{kNan, 0.0f, 5.0f}, Vector3{0.0f, kInf, 5.0f}}) {
        // NaN compares false with everything, so a bare test for a distance below zero would let
        // such a vertex through as inside. The codes must not be zero here.
        EXPECT_NE(frustum.InsideCodes(At(p)), 0);
        EXPECT_EQ(frustum.InsideCodes(At(p)), frustum.Codes(p));
    }
}

}  // namespace
