#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <random>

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

Engine::Matrix4 GeneralProduct(const Engine::Transform& transform) {
    Engine::Matrix4 local = glm::translate(Engine::Matrix4(1.0f), transform.LocalPosition());
    local *= glm::mat4_cast(transform.LocalRotation());
    local = glm::scale(local, transform.LocalScale());
    const Engine::Transform* parent = transform.Parent();
    return parent ? GeneralProduct(*parent) * local : local;
}

// The cached world matrix is the general product of the chain, value for value: the
// game's replays rely on it playing the same on every build.
TEST_F(TransformTest, WorldMatrixIsTheGeneralProductOfTheChainExactly) {
    GameObject& root = Create("Root");
    GameObject& middle = Create("Middle", &root.GetTransform());
    GameObject& leaf = Create("Leaf", &middle.GetTransform());
    std::mt19937 random(5);
    std::uniform_real_distribution<float> any(-50.0f, 50.0f);
    std::uniform_real_distribution<float> size(0.1f, 3.0f);
    for (int round = 0; round < 200; ++round) {
        for (GameObject* object : {&root, &middle, &leaf}) {
            Engine::Transform& t = object->GetTransform();
            t.SetLocalPosition({any(random), any(random), any(random)});
            t.SetLocalRotation(Engine::Euler(any(random) * 7, any(random) * 7, any(random) * 7));
            t.SetLocalScale({size(random), round % 3 == 0 ? -size(random) : size(random), size(random)});
        }
        const Engine::Matrix4 expected = GeneralProduct(leaf.GetTransform());
        const Engine::Matrix4& actual = leaf.GetTransform().LocalToWorldMatrix();
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r)
                ASSERT_EQ(actual[c][r], expected[c][r]) << "round " << round << " [" << c << "][" << r << "]";
        }
    }
}

TEST_F(TransformTest, NonFinitePlacesSpreadAsInTheGeneralProduct) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        Vector3 parentPosition;
        Vector3 childPosition;
        Vector3 childScale;
    };
    const Case cases[] = {
        {"parent at NaN", {kNaN, 0, 0}, {1, 2, 3}, {1, 1, 1}},
        {"parent at infinity", {0, kInf, 0}, {1, 2, 3}, {1, 1, 1}},
        {"child at NaN", {1, 0, 0}, {0, 0, kNaN}, {1, 1, 1}},
        {"child at infinity", {1, 0, 0}, {-kInf, 0, 0}, {1, 1, 1}},
        {"infinite scale", {1, 0, 0}, {1, 2, 3}, {1, kInf, 1}},
    };
    for (const Case& c : cases) {
        GameObject& parent = Create("Parent");
        parent.GetTransform().SetLocalRotation(Engine::Euler(0, 30, 0));
        parent.GetTransform().SetLocalPosition(c.parentPosition);
        GameObject& child = Create("Child", &parent.GetTransform());
        child.GetTransform().SetLocalPosition(c.childPosition);
        child.GetTransform().SetLocalScale(c.childScale);
        const Engine::Matrix4 expected = GeneralProduct(child.GetTransform());
        const Engine::Matrix4& actual = child.GetTransform().LocalToWorldMatrix();
        for (int col = 0; col < 4; ++col) {
            for (int r = 0; r < 4; ++r) {
                const float a = actual[col][r];
                const float e = expected[col][r];
                EXPECT_TRUE((std::isnan(a) && std::isnan(e)) || a == e)
                    << c.what << " [" << col << "][" << r << "]: " << a << " vs " << e;
            }
        }
    }
}

TEST_F(TransformTest, CachedWorldScaleFollowsEveryAncestor) {
    GameObject& root = Create("Root");
    GameObject& middle = Create("Middle", &root.GetTransform());
    GameObject& leaf = Create("Leaf", &middle.GetTransform());
    leaf.GetTransform().SetLocalScale({1, 2, 3});
    EXPECT_TRUE(Near(leaf.GetTransform().LossyScale(), {1, 2, 3}));
    root.GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_TRUE(Near(leaf.GetTransform().LossyScale(), {2, 4, 6}));
    middle.GetTransform().SetLocalScale({0.5f, 1, 1});
    EXPECT_TRUE(Near(leaf.GetTransform().LossyScale(), {1, 4, 6}));
    leaf.GetTransform().SetParent(&root.GetTransform(), false);
    EXPECT_TRUE(Near(leaf.GetTransform().LossyScale(), {2, 4, 6}));
    leaf.GetTransform().SetParent(nullptr, false);
    EXPECT_TRUE(Near(leaf.GetTransform().LossyScale(), {1, 2, 3}));
}

}  // namespace
