#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/math/MathUtils.h"
#include "engine/math/Rotation.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    if (glm::all(glm::epsilonEqual(actual, expected, tolerance))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

TEST(Rotation, EulerAppliesRollThenPitchThenYaw) {
    // Yaw alone: +z turns to +x (left-handed, y up). Pitch alone: +z turns down.
    EXPECT_TRUE(Near(Engine::Euler(0, 90, 0) * Engine::Vec3::Forward, {1, 0, 0}));
    EXPECT_TRUE(Near(Engine::Euler(90, 0, 0) * Engine::Vec3::Forward, {0, -1, 0}));
    EXPECT_TRUE(Near(Engine::Euler(0, 0, 90) * Engine::Vec3::Right, {0, 1, 0}));
    // z first, then x, then y: right rolls to +y, pitches to +z, yaws to +x; up rolls to
    // -x, stays under the pitch, yaws to +z. Any other order ends elsewhere.
    EXPECT_TRUE(Near(Engine::Euler(90, 90, 90) * Engine::Vec3::Right, {1, 0, 0}));
    EXPECT_TRUE(Near(Engine::Euler(90, 90, 90) * Engine::Vec3::Up, {0, 0, 1}));
}

TEST(Rotation, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0},    {10, 20, 30}, {350, 10, 5}, {45, 180, 270},
                             {89, 45, 10}, {271, 90, 0}, {0, 359, 1}};
    for (const Vector3& degrees : cases) {
        const Quaternion rotation = Engine::Euler(degrees);
        const Vector3 back = Engine::EulerAngles(rotation);
        EXPECT_LT(Engine::Angle(Engine::Euler(back), rotation), 1e-2f)
            << degrees.x << " " << degrees.y << " " << degrees.z;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f);
            EXPECT_LT(back[axis], 360.0f);
        }
    }
    EXPECT_TRUE(Near(Engine::EulerAngles(Engine::Euler(10, 20, 30)), {10, 20, 30}, 1e-3f));
    // Straight down: the roll folds into the yaw, the rotation stays the same.
    const Quaternion locked = Engine::Euler(90, 30, 20);
    EXPECT_LT(Engine::Angle(Engine::Euler(Engine::EulerAngles(locked)), locked), 1e-2f);
}

TEST(Rotation, LookRotationFromToAndBlends) {
    const Quaternion look = Engine::LookRotation({1, 0, 1}, Engine::Vec3::Up);
    EXPECT_TRUE(Near(look * Engine::Vec3::Forward, glm::normalize(Vector3(1, 0, 1))));
    EXPECT_TRUE(Near(look * Engine::Vec3::Up, {0, 1, 0}));
    EXPECT_TRUE(Near(Engine::LookRotation({0, 1, 0}) * Engine::Vec3::Forward, {0, 1, 0})) << "forward along up";
    EXPECT_TRUE(Near(Engine::FromToRotation({0, 0, 1}, {0, 0, -1}) * Engine::Vec3::Forward, {0, 0, -1}));

    const Quaternion a = Engine::Euler(0, 0, 0);
    const Quaternion b = Engine::Euler(0, 90, 0);
    EXPECT_NEAR(Engine::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Engine::Angle(a, Engine::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
    EXPECT_NEAR(Engine::Angle(a, Engine::Slerp(a, b, 2.0f)), 90.0f, 1e-3f) << "Slerp limits t";
    EXPECT_NEAR(Engine::Angle(a, Engine::SlerpUnclamped(a, b, 1.5f)), 135.0f, 1e-2f);
    // The shorter arc even when the quaternions lie in opposite hemispheres.
    EXPECT_NEAR(Engine::Angle(a, Engine::Lerp(a, -b, 0.5f)), 45.0f, 1e-3f);
    EXPECT_NEAR(Engine::Angle(a, Engine::RotateTowards(a, b, 30.0f)), 30.0f, 1e-2f);
}

TEST(MathUtils, ScalarAndVectorHelpers) {
    EXPECT_FLOAT_EQ(Engine::Clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Engine::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Engine::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Engine::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_FLOAT_EQ(Engine::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(Engine::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    EXPECT_FLOAT_EQ(Engine::InverseLerp(1.0f, 1.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Engine::MoveTowards(0.0f, 1.0f, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Engine::MoveTowards(0.0f, -1.0f, 5.0f), -1.0f);
    EXPECT_TRUE(Near(Engine::MoveTowards(Vector3(0), Vector3(3, 4, 0), 2.5f), {1.5f, 2.0f, 0}));
    EXPECT_TRUE(Near(Engine::MoveTowards(Vector3(0), Vector3(3, 4, 0), 10.0f), {3, 4, 0}));
    EXPECT_NEAR(Engine::Angle(Vector3(1, 0, 0), Vector3(0, 0, 1)), 90.0f, 1e-4f);
    EXPECT_NEAR(Engine::Angle(Vector3(1, 0, 0), Vector3(-2, 0, 0)), 180.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Engine::Angle(Vector3(0), Vector3(1, 0, 0)), 0.0f);
}

}  // namespace
