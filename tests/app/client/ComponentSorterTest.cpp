/*
 * Checks that one pass of ComponentSorter gives the same lists as a separate search of the world
 * for each type. The small component classes below provide a subclass, unrelated types and a long
 * series of numbered types; the tests put them in a world, step it, sort, and compare with
 * FindObjectsOfType. The sorter remembers the kinds of types it has met, so it is run again on the
 * same instance, both unchanged and after the world has changed. The one intended difference is a
 * component that fits two of the requested types, which goes only to the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/client/ComponentSorter.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "tests/support/WorldFixture.h"

namespace {

class Item : public Engine::Component {};
class GoodItem : public Item {};  // an Item too
class Gate : public Engine::Component {};
class Scenery : public Engine::Component {};

// The yardstick for each comparison. Vectors are compared element by element, so the sorter must
// match the order as well as the contents.
template <typename T>
std::vector<T*> Found(Engine::World& world) {
    return world.FindObjectsOfType<T>();
}

class ComponentSorterTest : public TestSupport::WorldFixture {
protected:
    // Gives every component an object of its own, so that a test can find or destroy it by name.
    template <typename T>
    T& Add(const char* name) {
        return GetWorld().CreateGameObject(name).AddComponent<T>();
    }
};

TEST_F(ComponentSorterTest, EachListIsWhatFindingByTypeReturnsAsTheWorldChanges) {
    LifepathApp::ComponentSorter<Gate, Item> sorter;
    Add<Scenery>("Tree");
    Add<Gate>("Gate 1");
    Add<Item>("Rattle");
    Add<GoodItem>("Book");
    Engine::GameObject& hidden = GetWorld().CreateGameObject("Hidden");
    hidden.AddComponent<Item>();
    hidden.SetActive(false);
    Step();

    // Twice each time: the second sort runs on the remembered kinds only.
    for (int pass = 0; pass < 2; ++pass) {
        const auto [gates, items] = sorter.Sort(GetWorld());
        EXPECT_EQ(gates, Found<Gate>(GetWorld()));
        EXPECT_EQ(items, Found<Item>(GetWorld()));
        EXPECT_EQ(items.size(), 2u);  // the subclass counts, the inactive one does not
    }

    // Afterwards the items are Hidden's, Book and Toy, since Rattle is gone, and the gates are the
    // two numbered ones. The same sorter is used again, so what it remembers must hold for types
    // and not for single objects.
    hidden.SetActive(true);
    Engine::Object::Destroy(Find("Rattle"));
    Add<Gate>("Gate 2");
    Add<GoodItem>("Toy");
    Step();
    const auto [gates, items] = sorter.Sort(GetWorld());
    EXPECT_EQ(gates, Found<Gate>(GetWorld()));
    EXPECT_EQ(items, Found<Item>(GetWorld()));
    EXPECT_EQ(gates.size(), 2u);
    EXPECT_EQ(items.size(), 3u);
}

TEST_F(ComponentSorterTest, AComponentOfTwoKindsGoesToTheFirst) {
    Add<GoodItem>("Book");
    Add<Item>("Rattle");
    Step();
    LifepathApp::ComponentSorter<GoodItem, Item> goodFirst;
    const auto [good, items] = goodFirst.Sort(GetWorld());
    ASSERT_EQ(good.size(), 1u);
    EXPECT_EQ(good.front()->GetGameObject().Name(), "Book");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.front()->GetGameObject().Name(), "Rattle");

    // With the base class first, Item takes both components and the GoodItem list stays empty,
    // although a search for GoodItem would find Book. More specific types therefore have to be
    // listed first.
    LifepathApp::ComponentSorter<Item, GoodItem> itemFirst;
    const auto [all, none] = itemFirst.Sort(GetWorld());
    EXPECT_EQ(all.size(), 2u);
    EXPECT_TRUE(none.empty());
}

// Many kinds of component, more than the sorter keeps recent slots for: every even one
// an Item.
template <int N>
class Numbered : public std::conditional_t<N % 2 == 0, Item, Engine::Component> {};

// The fold over the comma operator makes one object for every N in the sequence, each with a
// component of a different type.
template <int... N>
void AddNumbered(Engine::World& world, std::integer_sequence<int, N...>) {
    (world.CreateGameObject("Numbered " + std::to_string(N)).AddComponent<Numbered<N>>(), ...);
}

TEST_F(ComponentSorterTest, ManyTypesKeepTheirOwnKinds) {
    // N runs from 0 to 149, so 75 are even and count as Items, which is the size expected below.
    AddNumbered(GetWorld(), std::make_integer_sequence<int, 150>{});
    Add<Gate>("Gate");
    Step();
    LifepathApp::ComponentSorter<Gate, Item> sorter;
    // By the second pass the types have competed for the recent slots, so a kind confused with
    // another type's would show up here.
    for (int pass = 0; pass < 2; ++pass) {
        const auto [gates, items] = sorter.Sort(GetWorld());
        EXPECT_EQ(gates, Found<Gate>(GetWorld()));
        EXPECT_EQ(items, Found<Item>(GetWorld()));
        EXPECT_EQ(items.size(), 75u);
    }
}

}  // namespace
