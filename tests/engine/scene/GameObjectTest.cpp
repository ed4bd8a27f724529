/*
 * Checks how components are looked up on an object, down its children and up its parents, and how
 * tags and layers are read. The classes form a small family, so that one query can match by exact
 * type, base class or interface. The tree has an inactive leaf, and passing true to a query
 * includes it.
 */
#include <gtest/gtest.h>

#include "engine/scene/LayerMask.h"
#include "tests/support/WorldFixture.h"

namespace {

using Engine::Component;
using Engine::GameObject;

class IShape {
public:
    virtual ~IShape() = default;
};
class Shape : public Component, public IShape {};
class Ball : public Shape {};
class Label : public Component {};

class GameObjectTest : public TestSupport::WorldFixture {};

TEST_F(GameObjectTest, ComponentQueriesWalkTheTreeByTypeBaseOrInterface) {
    GameObject& root = Create("Root");
    GameObject& middle = Create("Middle", &root.GetTransform());
    GameObject& hidden = Create("Hidden", &middle.GetTransform());
    Label& rootLabel = root.AddComponent<Label>();
    Ball& middleBall = middle.AddComponent<Ball>();
    Shape& middleShape = middle.AddComponent<Shape>();
    Ball& hiddenBall = hidden.AddComponent<Ball>();
    hidden.SetActive(false);

    EXPECT_EQ(middle.GetComponent<Shape>(), &middleBall) << "first in the order added, derived types count";
    // The interface part of Ball may lie at another address than its Component part, so the
    // expected pointer is converted before comparing.
    EXPECT_EQ(middle.GetComponent<IShape>(), static_cast<IShape*>(&middleBall));
    EXPECT_EQ(middle.GetComponents<Shape>(), (std::vector<Shape*>{&middleBall, &middleShape}));
    EXPECT_EQ(root.GetComponent<Ball>(), nullptr);
    EXPECT_EQ(root.GetComponent<Engine::Transform>(), &root.GetTransform());

    EXPECT_EQ(root.GetComponentInChildren<Ball>(), &middleBall);
    EXPECT_EQ(root.GetComponentsInChildren<Ball>(), (std::vector<Ball*>{&middleBall}));
    EXPECT_EQ(root.GetComponentsInChildren<Ball>(true), (std::vector<Ball*>{&middleBall, &hiddenBall}));
    // The search goes upwards through Middle, which has no Label, to Root.
    EXPECT_EQ(middleBall.GetComponentInParent<Label>(), &rootLabel);
    EXPECT_EQ(hiddenBall.GetComponentInParent<Ball>(), &middleBall) << "inactive objects on the way are skipped";
    EXPECT_EQ(hiddenBall.GetComponentInParent<Ball>(true), &hiddenBall);
}

TEST_F(GameObjectTest, TagLayerAndMask) {
    Engine::LayerMask::Define(30, "EngineTestLayer");
    GameObject& object = Create("Object");
    EXPECT_TRUE(object.CompareTag("Untagged"));
    object.SetTag("Player");
    EXPECT_TRUE(object.AddComponent<Label>().CompareTag("Player"));
    object.SetLayer(Engine::LayerMask::NameToLayer("EngineTestLayer"));
    EXPECT_EQ(object.Layer(), 30);
    EXPECT_EQ(object.LayerName(), "EngineTestLayer");
    EXPECT_EQ(object.LayerBit(), 1u << 30);
    // Default is layer 0 and gives bit 1, and layer 30 gives the high bit. The unknown name adds
    // nothing: its index is -1, which must not be used as a shift.
    EXPECT_EQ(Engine::LayerMask::GetMask({"Default", "EngineTestLayer", "NoSuchLayer"}), (1u << 30) | 1u);
    EXPECT_EQ(Engine::LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(Engine::LayerMask::LayerToName(2), "Ignore Raycast");
}

}  // namespace
