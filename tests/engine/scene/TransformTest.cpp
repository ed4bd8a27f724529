/*
 * Checks the world poses that transforms derive from their local values and parents, along with
 * reparenting, hierarchy queries and scene membership. Hand-worked poses are compared within a
 * tolerance, while two tests compare float by float with a reference that multiplies the parent
 * chain afresh from local values. Pose changes go through the transform setters with reads placed
 * between them, so a cached value that was not refreshed would show. Within a test each step
 * builds on the state the last one left, so the order matters.
 */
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
    // Each component is compared on its own, so one that is off fails the whole vector; a NaN
    // fails too, as its comparison is false.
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

    // Scale applies first, then rotation, then translation: local (0, 0, 1) becomes (0, 0, 2),
    // turns to (2, 0, 0) and lands at (12, 0, 0).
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
    // Unequal scales make a wrong order of scaling and rotating visible; with a uniform scale both
    // orders agree.
    transform.SetLocalScale({2, 1, 0.5f});
    const Vector3 point{0.5f, -1.0f, 4.0f};
    EXPECT_TRUE(Near(transform.InverseTransformPoint(transform.TransformPoint(point)), point));
    EXPECT_TRUE(Near(transform.InverseTransformDirection(transform.TransformDirection(point)), point));
    EXPECT_TRUE(Near(transform.InverseTransformVector(transform.TransformVector(point)), point));
    // Directions are only rotated, so the length survives the scale. The round trip alone would
    // not show a scale applied and then undone.
    EXPECT_NEAR(glm::length(transform.TransformDirection(point)), glm::length(point), kTolerance);
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    GameObject& parent = Create("Parent");
    parent.GetTransform().SetPositionAndRotation({5, 0, 0}, Engine::Euler(0, 90, 0));
    GameObject& kept = Create("Kept");
    kept.GetTransform().SetPosition({5, 0, 3});
    // true keeps the world pose and recomputes the local one: the offset (0, 0, 3), turned back by
    // the 90 degree yaw, is (-3, 0, 0).
    kept.GetTransform().SetParent(&parent.GetTransform(), true);
    EXPECT_TRUE(Near(kept.GetTransform().Position(), {5, 0, 3}));
    EXPECT_TRUE(Near(kept.GetTransform().LocalPosition(), {-3, 0, 0}));
    EXPECT_LT(Engine::Angle(kept.GetTransform().Rotation(), Engine::IdentityRotation()), 1e-2f);

    GameObject& local = Create("Local");
    local.GetTransform().SetPosition({0, 0, 1});
    // false leaves the local values alone, so the world pose jumps: (0, 0, 1) turns to (1, 0, 0)
    // and is added to the parent's (5, 0, 0).
    local.GetTransform().SetParent(&parent.GetTransform(), false);
    EXPECT_TRUE(Near(local.GetTransform().LocalPosition(), {0, 0, 1}));
    EXPECT_TRUE(Near(local.GetTransform().Position(), {6, 0, 0}));

    // With the second argument left out the world pose is kept, as with true. Only Local then
    // remains under the parent, hence the count of one.
    kept.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(Near(kept.GetTransform().Position(), {5, 0, 3}));
    EXPECT_EQ(parent.GetTransform().ChildCount(), 1u);
}

TEST_F(TransformTest, HierarchyQueriesAndSiblingOrder) {
    GameObject& root = Create("Root");
    GameObject& panel = Create("Panel", &root.GetTransform());
    GameObject& a = Create("A", &panel.GetTransform());
    GameObject& b = Create("B", &panel.GetTransform());
    // The path starts at the children of the transform it is asked on, so Root is not part of it,
    // and a missing name gives null.
    EXPECT_EQ(root.GetTransform().Find("Panel/B"), &b.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("Panel/Missing"), nullptr);
    EXPECT_TRUE(b.GetTransform().IsChildOf(root.GetTransform()));
    EXPECT_FALSE(root.GetTransform().IsChildOf(b.GetTransform()));
    EXPECT_EQ(&b.GetTransform().Root(), &root.GetTransform());
    // A was created first and so starts at index 0; moving it behind B shifts B to 0 and leaves A
    // at 1.
    a.GetTransform().SetAsLastSibling();
    EXPECT_EQ(&panel.GetTransform().GetChild(0), &b.GetTransform());
    EXPECT_EQ(a.GetTransform().SiblingIndex(), 1u);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivatesAndChangesScene) {
    GameObject& parent = Create("Parent");
    parent.SetActive(false);
    Engine::Scene& other = GetWorld().CreateScene("Other");
    // The parent was made before this switch and stays in the first scene, while the child is
    // created in Other. Without the switch both would share a scene and the move would prove
    // nothing.
    GetWorld().SetActiveScene(other);
    GameObject& child = Create("Child");
    ASSERT_EQ(&child.GetScene(), &other);
    EXPECT_TRUE(child.ActiveInHierarchy());
    child.GetTransform().SetParent(&parent.GetTransform());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(&child.GetScene(), &parent.GetScene());
    EXPECT_EQ(other.ObjectCount(), 0u);
}

// Reference for the world matrix: translation times rotation times scale at each level. It uses
// only local values and parent links, so it cannot repeat a mistake in the cached pose. The
// grouping, parent chain first and then local, matters: float products can round differently when
// grouped another way, and the comparison is exact.
Engine::Matrix4 GeneralProduct(const Engine::Transform& transform) {
    Engine::Matrix4 local = glm::translate(Engine::Matrix4(1.0f), transform.LocalPosition());
    local *= glm::mat4_cast(transform.LocalRotation());
    local = glm::scale(local, transform.LocalScale());
    const Engine::Transform* parent = transform.Parent();
    return parent ? GeneralProduct(*parent) * local : local;
}

// Reference for the world rotation. Each level below the root is normalised after its product,
// while a root's rotation is returned as it is; moving a normalise could change the last bits.
Engine::Quaternion GeneralRotation(const Engine::Transform& transform) {
    const Engine::Transform* parent = transform.Parent();
    return parent ? glm::normalize(GeneralRotation(*parent) * transform.LocalRotation()) : transform.LocalRotation();
}

// Equal values, zeros of the same sign, or both NaN.
bool Same(float a, float e) {
    // == alone calls +0 and -0 equal and two NaNs different, so the sign bit and isnan settle
    // those cases.
    return (a == e && std::signbit(a) == std::signbit(e)) || (std::isnan(a) && std::isnan(e));
}

::testing::AssertionResult SameMatrix(const Engine::Matrix4& actual, const Engine::Matrix4& expected) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (!Same(actual[c][r], expected[c][r])) {
                return ::testing::AssertionFailure()
                       << "[" << c << "][" << r << "] " << actual[c][r] << " != " << expected[c][r];
            }
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameVector(const Engine::Vector4& actual, const Engine::Vector4& expected) {
    for (int i = 0; i < 4; ++i) {
        if (!Same(actual[i], expected[i])) {
            return ::testing::AssertionFailure() << "[" << i << "] " << actual[i] << " != " << expected[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// The cached world matrix, position, rotation and inverse are what the general product of
// the chain gives, bit for bit (signs of zeros too), however moves, turns, scalings and
// reads of any of them interleave: replays rely on a build playing the same.
TEST_F(TransformTest, WorldMatrixIsTheGeneralProductOfTheChainExactly) {
    GameObject& root = Create("Root");
    GameObject& middle = Create("Middle", &root.GetTransform());
    GameObject& leaf = Create("Leaf", &middle.GetTransform());
    GameObject* chain[] = {&root, &middle, &leaf};
    std::mt19937 random(5);
    std::uniform_real_distribution<float> any(-50.0f, 50.0f);
    // Sizes stay at 0.1 or more, since a zero scale would leave the matrix without the inverse
    // checked below.
    std::uniform_real_distribution<float> size(0.1f, 3.0f);
    // Twelve equally likely values serve all choices: % 3 picks each object for 4 of them, and in
    // the switch 6 to 11 fall to the plain local move, about half of the rounds.
    std::uniform_int_distribution<int> pick(0, 11);
    // Now and then a coordinate of exactly +0 or -0: the sums must give it the general sign.
    const auto coordinate = [&] {
        const int kind = pick(random);
        return kind == 0 ? 0.0f : kind == 1 ? -0.0f : any(random);
    };
    for (int round = 0; round < 4000; ++round) {
        Engine::Transform& t = chain[pick(random) % 3]->GetTransform();
        const Engine::Transform& other = chain[pick(random) % 3]->GetTransform();
        switch (pick(random)) {
            case 0:
                t.SetLocalRotation(Engine::Euler(any(random) * 7, any(random) * 7, any(random) * 7));
                break;
            case 1:
                t.SetLocalScale({size(random), pick(random) < 3 ? -size(random) : size(random), size(random)});
                break;
            // Reads between changes, so some refreshes see one change and some several, and
            // some see only a part of the pose brought up to date.
            case 2:
                (void)other.Position();
                break;
            case 3:
                (void)other.Forward();
                break;
            case 4:
                (void)other.InverseTransformPoint({1, 2, 3});
                break;
            case 5:
                t.SetPosition({coordinate(), coordinate(), coordinate()});
                break;
            default:
                t.SetLocalPosition({coordinate(), coordinate(), coordinate()});
                break;
        }
        // 8 of the 12 values skip the checks, so about one round in three compares.
        if (pick(random) >= 4) continue;  // let changes pile up between looks
        for (GameObject* object : chain) {
            const Engine::Transform& looked = object->GetTransform();
            const Engine::Matrix4 general = GeneralProduct(looked);
            // Column 3 of the product is the translation. ASSERT stops at the first mismatch, as
            // later rounds continue from the same state and could repeat it.
            ASSERT_TRUE(SameVector(Engine::Vector4(looked.Position(), 1.0f), general[3]))
                << "round " << round << " " << object->Name();
            ASSERT_TRUE(GeneralRotation(looked) == looked.Rotation()) << "round " << round << " " << object->Name();
            ASSERT_TRUE(SameMatrix(looked.LocalToWorldMatrix(), general)) << "round " << round << " " << object->Name();
            ASSERT_TRUE(SameMatrix(looked.WorldToLocalMatrix(), glm::inverse(general)))
                << "round " << round << " " << object->Name();
        }
    }
}

// A place that is not finite spreads into the matrix as in the general product, and a
// move back to a finite place clears it again.
TEST_F(TransformTest, NonFinitePlacesSpreadAsInTheGeneralProduct) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    GameObject& parent = Create("Parent");
    parent.GetTransform().SetLocalRotation(Engine::Euler(0, 30, 0));
    GameObject& child = Create("Child", &parent.GetTransform());
    child.GetTransform().SetLocalScale({1, 2, 1});
    Engine::Transform& p = parent.GetTransform();
    Engine::Transform& c = child.GetTransform();
    struct Case {
        const char* what;
        Engine::Transform* moved;
        Vector3 place;
    };
    // The steps share one pair of objects and run in order, which covers a child moved while its
    // parent is at infinity and the parent's return afterwards.
    const Case cases[] = {
        {"child settles", &c, {1, 2, 3}},        {"child at NaN", &c, {0, 0, kNaN}},
        {"child back", &c, {1, 2, 3}},           {"child at infinity", &c, {-kInf, 0, 0}},
        {"child back again", &c, {4, 5, 6}},     {"parent at infinity", &p, {0, kInf, 0}},
        {"child moves under it", &c, {1, 1, 1}}, {"parent back", &p, {1, 0, 0}},
        {"child moves again", &c, {2, 2, 2}},
    };
    for (const Case& step : cases) {
        step.moved->SetLocalPosition(step.place);
        // Zero times NaN or infinity is NaN, so one bad coordinate reaches others: -infinity in x
        // makes y NaN as well. Both matrices are checked, since a child's move must leave the
        // parent as it was.
        EXPECT_TRUE(SameMatrix(c.LocalToWorldMatrix(), GeneralProduct(c))) << step.what;
        EXPECT_TRUE(SameMatrix(p.LocalToWorldMatrix(), GeneralProduct(p))) << step.what;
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
    // The scales multiply per axis along the chain: x is 2 * 0.5 * 1 = 1, y is 2 * 1 * 2 = 4, z is
    // 2 * 1 * 3 = 6.
    middle.GetTransform().SetLocalScale({0.5f, 1, 1});
    EXPECT_TRUE(Near(leaf.GetTransform().LossyScale(), {1, 4, 6}));
    // The local scale is kept, so leaving Middle out of the chain drops its 0.5 and x returns to
    // 2.
    leaf.GetTransform().SetParent(&root.GetTransform(), false);
    EXPECT_TRUE(Near(leaf.GetTransform().LossyScale(), {2, 4, 6}));
    leaf.GetTransform().SetParent(nullptr, false);
    EXPECT_TRUE(Near(leaf.GetTransform().LossyScale(), {1, 2, 3}));
}

}  // namespace
