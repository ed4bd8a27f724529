#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/math/Rotation.h"
#include "tests/support/WorldFixture.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

constexpr float kTolerance = 1e-4f;

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected) {
    if (glm::all(glm::epsilonEqual(actual, expected, kTolerance))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class TransformTest : public TestSupport::WorldFixture {};

TEST_F(TransformTest, WorldPoseComposesParentsLeftHandedYUp) {
    GameObject& parent = Create("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalRotation(Engine::Euler(0, 90, 0));  // yaw right: +z turns to +x
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = Create("Child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({0, 0, 1});

    EXPECT_TRUE(Near(child.GetTransform().Position(), {12, 0, 0}));
    EXPECT_TRUE(Near(child.GetTransform().Forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(child.GetTransform().Right(), {0, 0, -1}));
    EXPECT_TRUE(Near(child.GetTransform().Up(), {0, 1, 0}));
    EXPECT_TRUE(Near(child.GetTransform().LossyScale(), {2, 2, 2}));

    // Moving the parent moves the cached child pose too.
    parent.GetTransform().SetPosition({0, 5, 0});
    EXPECT_TRUE(Near(child.GetTransform().Position(), {2, 5, 0}));
}

TEST_F(TransformTest, PointsDirectionsAndVectorsRoundTrip) {
    GameObject& object = Create("Object");
    Engine::Transform& transform = object.GetTransform();
    transform.SetPositionAndRotation({1, 2, 3}, Engine::Euler(30, 45, 60));
    transform.SetLocalScale({2, 1, 0.5f});
    const Vector3 point{0.5f, -1.0f, 4.0f};
    EXPECT_TRUE(Near(transform.InverseTransformPoint(transform.TransformPoint(point)), point));
    EXPECT_TRUE(Near(transform.InverseTransformDirection(transform.TransformDirection(point)), point));
    EXPECT_TRUE(Near(transform.InverseTransformVector(transform.TransformVector(point)), point));
    EXPECT_NEAR(glm::length(transform.TransformDirection(point)), glm::length(point), kTolerance);
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    GameObject& parent = Create("Parent");
    parent.GetTransform().SetPositionAndRotation({5, 0, 0}, Engine::Euler(0, 90, 0));
    GameObject& kept = Create("Kept");
    kept.GetTransform().SetPosition({5, 0, 3});
    kept.GetTransform().SetParent(&parent.GetTransform(), true);
    EXPECT_TRUE(Near(kept.GetTransform().Position(), {5, 0, 3}));
    EXPECT_TRUE(Near(kept.GetTransform().LocalPosition(), {-3, 0, 0}));
    EXPECT_LT(Engine::Angle(kept.GetTransform().Rotation(), Engine::IdentityRotation()), 1e-2f);

    GameObject& local = Create("Local");
    local.GetTransform().SetPosition({0, 0, 1});
    local.GetTransform().SetParent(&parent.GetTransform(), false);
    EXPECT_TRUE(Near(local.GetTransform().LocalPosition(), {0, 0, 1}));
    EXPECT_TRUE(Near(local.GetTransform().Position(), {6, 0, 0}));

    kept.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(Near(kept.GetTransform().Position(), {5, 0, 3}));
    EXPECT_EQ(parent.GetTransform().ChildCount(), 1u);
}

TEST_F(TransformTest, HierarchyQueriesAndSiblingOrder) {
    GameObject& root = Create("Root");
    GameObject& panel = Create("Panel", &root.GetTransform());
    GameObject& a = Create("A", &panel.GetTransform());
    GameObject& b = Create("B", &panel.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("Panel/B"), &b.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("Panel/Missing"), nullptr);
    EXPECT_TRUE(b.GetTransform().IsChildOf(root.GetTransform()));
    EXPECT_FALSE(root.GetTransform().IsChildOf(b.GetTransform()));
    EXPECT_EQ(&b.GetTransform().Root(), &root.GetTransform());
    a.GetTransform().SetAsLastSibling();
    EXPECT_EQ(&panel.GetTransform().GetChild(0), &b.GetTransform());
    EXPECT_EQ(a.GetTransform().SiblingIndex(), 1u);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivatesAndChangesScene) {
    GameObject& parent = Create("Parent");
    parent.SetActive(false);
    Engine::Scene& other = GetWorld().CreateScene("Other");
    GetWorld().SetActiveScene(other);
    GameObject& child = Create("Child");
    ASSERT_EQ(&child.GetScene(), &other);
    EXPECT_TRUE(child.ActiveInHierarchy());
    child.GetTransform().SetParent(&parent.GetTransform());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(&child.GetScene(), &parent.GetScene());
    EXPECT_EQ(other.ObjectCount(), 0u);
}

}  // namespace
