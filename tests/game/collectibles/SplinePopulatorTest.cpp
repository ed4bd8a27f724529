/*
 * Checks how the populators lay objects out in rows along a path. UpdatePopulation walks the path
 * at the set spacing and places objects from templates under the root, two to a row at the
 * separation to either side, and Instances() lists them in row order. The tests set the
 * populator's fields directly, populate, and compare positions, facing and object identity. The
 * later ones populate again, put ground below the path, or change the path itself to see what is
 * kept, moved or destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/Rotation.h"
#include "engine/paths/PathSpline.h"
#include "engine/physics/BoxCollider.h"
#include "game/collectibles/CollectibleSplinePopulator.h"
#include "game/collectibles/SplinePopulator.h"
#include "game/collectibles/SplinePopulatorBase.h"
#include "tests/game/collectibles/CollectibleFixture.h"

namespace {

using namespace ZBGameplay;
using CollectibleTest::CollectibleFixture;

class SplinePopulatorTest : public CollectibleFixture {
protected:
    // The fixture writes its own templates, so no authored content is involved. The names and tags
    // are what the tests later tell the placed objects apart by.
    SplinePopulatorTest() {
        WriteResource("Prefabs/Start", R"({"name": "Start"})");
        WriteResource("Prefabs/End", R"({"name": "End"})");
        WriteResource("Prefabs/Middle", R"({"name": "Middle"})");
        WriteResource("Prefabs/GoodSlot", R"({"name": "GoodSlot", "tag": "GoodCollectible"})");
        WriteResource("Prefabs/BadSlot", R"({"name": "BadSlot", "tag": "BadCollectible"})");
    }

    // A straight path of `length` along +z from the origin.
    Engine::PathSpline& StraightPath(float length) {
        // Because the path starts at the origin and runs straight along +z, the distance travelled
        // equals z and the sideways offset equals x.
        Engine::PathSpline& path = Engine::PathSpline::Create(GetWorld(), "Path");
        path.AddControlPoint({0.0f, 0.0f, 0.0f});
        path.AddControlPoint({0.0f, 0.0f, length});
        return path;
    }
    Engine::TemplateRef Template(const char* path) { return GetWorld().Content().LoadTemplate(path); }

    // Each call creates a new root and a new populator, so several can work on the same path in
    // one test without sharing instances. The templates are left to the caller, because the
    // populator types keep them in different fields.
    template <typename Populator>
    Populator& MakePopulator(Engine::PathSpline& path, float spacing, float separation) {
        Engine::GameObject& root = Create("Root");
        auto& populator = Create("Populator").AddComponent<Populator>();
        populator.m_populatedSpline = &path;
        populator.m_populateRoot = &root;
        populator.m_spacing = spacing;
        populator.m_splineSeparation = separation;
        return populator;
    }

    // Sorting makes the comparison independent of the order in which start, end and middle objects
    // are listed. The objects must still be alive, since each one is dereferenced.
    static std::vector<float> SortedDepths(const std::vector<Engine::Ref<Engine::GameObject>>& objects) {
        std::vector<float> depths;
        for (const auto& object : objects) depths.push_back(object->GetTransform().Position().z);
        std::sort(depths.begin(), depths.end());
        return depths;
    }
};

TEST_F(SplinePopulatorTest, RowsEverySpacingBetweenTheStartAndTheEnd) {
    struct Case {
        float spacing;
        std::vector<float> depths;  // start, middle rows (two objects each), end
    };
    // At spacing 3 the rows fall at 3, 6 and 9. At spacing 10 the first row would fall on the end
    // itself and is left out, so only the start and end objects remain.
    const Case cases[] = {
        {3.0f, {0, 3, 3, 6, 6, 9, 9, 10}},
        {10.0f, {0, 10}},
        {4.0f, {0, 4, 4, 8, 8, 10}},
    };
    Engine::PathSpline& path = StraightPath(10.0f);
    for (const Case& c : cases) {
        auto& populator = MakePopulator<SplinePopulatorBase>(path, c.spacing, 1.5f);
        populator.m_startPrefab = {Template("Prefabs/Start")};
        populator.m_endPrefab = {Template("Prefabs/End")};
        populator.m_middlePrefabs = {Template("Prefabs/Middle")};
        populator.UpdatePopulation(false);

        const std::vector<float> depths = SortedDepths(populator.Instances());
        ASSERT_EQ(depths.size(), c.depths.size()) << "spacing " << c.spacing;
        for (std::size_t i = 0; i < depths.size(); ++i) EXPECT_NEAR(depths[i], c.depths[i], 1e-3f);
        for (const auto& instance : populator.Instances()) {
            const Engine::Transform& placed = instance->GetTransform();
            EXPECT_EQ(placed.Parent(), &populator.m_populateRoot->GetTransform());
            // Placed objects carry their template's name. The start and end stand on the path,
            // while the middle ones stand 1.5 to either side of it.
            const bool onPath = instance->Name() != "Middle";
            EXPECT_NEAR(std::fabs(placed.Position().x), onPath ? 0.0f : 1.5f, 1e-4f) << instance->Name();
        }
    }
}

TEST_F(SplinePopulatorTest, ASpacingThatWouldPlaceTooManyRowsPlacesNoneAndIsNamed) {
    Engine::PathSpline& path = StraightPath(10.0f);
    // The two values fail on different scales: 10 / 1e-30 is about 1e31, more than an integer
    // count can hold, while 10 / 0.005 = 2000 is an ordinary number that is simply too many rows.
    for (const float spacing : {1e-30f, 0.005f}) {
        // A new capture for each spacing, so that the error from the first cannot satisfy the
        // check for the second.
        Engine::LogCapture capture;
        auto& populator = MakePopulator<SplinePopulatorBase>(path, spacing, 1.5f);
        populator.m_endPrefab = {Template("Prefabs/End")};
        populator.m_middlePrefabs = {Template("Prefabs/Middle")};
        populator.UpdatePopulation(false);
        EXPECT_EQ(populator.Instances().size(), 1u) << "only the end, at spacing " << spacing;
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "\"Populator\": m_spacing")) << spacing;
    }
    // 10 * 64 = 640 steps, the last of which falls on the end, leaves 639. With a separation of
    // zero a row holds one object instead of two, so objects and rows are equal in number. 1/64 is
    // exact in binary, which keeps rounding from adding or losing a row.
    auto& fine = MakePopulator<SplinePopulatorBase>(path, 1.0f / 64.0f, 0.0f);  // 639 rows still fit
    fine.m_middlePrefabs = {Template("Prefabs/Middle")};
    fine.UpdatePopulation(false);
    EXPECT_EQ(fine.Instances().size(), 639u);
}

TEST_F(SplinePopulatorTest, CollectiblePairsStandLeftAndRightFacingAwayFromEachOther) {
    Engine::PathSpline& path = StraightPath(10.0f);
    auto& populator = MakePopulator<CollectibleSplinePopulator>(path, 3.0f, 1.75f);
    populator.m_goodCollectiblePrefab = Template("Prefabs/GoodSlot");
    populator.m_badCollectiblePrefab = Template("Prefabs/BadSlot");
    EXPECT_EQ(populator.m_groundCollisionLayer, 1u);  // layer 0 only
    populator.UpdatePopulation(false);

    // Start row and rows at 3, 6, 9; no end templates.
    const auto& instances = populator.Instances();
    // Four rows of two. Instances come in pairs, left before right, so row r holds the indices 2r
    // and 2r + 1.
    ASSERT_EQ(instances.size(), 8u);
    for (std::size_t row = 0; row < 4; ++row) {
        const Engine::GameObject& left = *instances[2 * row];
        const Engine::GameObject& right = *instances[2 * row + 1];
        EXPECT_NEAR(left.GetTransform().Position().z, 3.0f * static_cast<float>(row), 1e-3f);
        EXPECT_NEAR(left.GetTransform().Position().x, -1.75f, 1e-4f);  // the path's left, facing back
        EXPECT_NEAR(right.GetTransform().Position().x, 1.75f, 1e-4f);
        EXPECT_NEAR(left.GetTransform().Forward().z, -1.0f, 1e-4f);
        EXPECT_NEAR(right.GetTransform().Forward().z, 1.0f, 1e-4f);
        // One of each kind in every row, whichever side the good one took.
        EXPECT_NE(left.Tag(), right.Tag());
    }
    EXPECT_EQ(m_log.Count(Engine::LogLevel::Error), 0u);
    // Which side the good one takes is a coin toss per row.

    auto& many = MakePopulator<CollectibleSplinePopulator>(StraightPath(200.0f), 2.0f, 1.0f);
    many.m_goodCollectiblePrefab = Template("Prefabs/GoodSlot");
    many.m_badCollectiblePrefab = Template("Prefabs/BadSlot");
    many.UpdatePopulation(false);
    int goodOnLeft = 0, rows = 0;
    // Even indices are the left objects; i + 1 < size makes sure that a whole pair is there.
    for (std::size_t i = 0; i + 1 < many.Instances().size(); i += 2, ++rows) {
        goodOnLeft += many.Instances()[i]->CompareTag("GoodCollectible");
    }
    // With 100 rows the bounds are 25 and 75, five standard deviations from the expected 50. A
    // populator that always chose one side would give 0 or 100 and fail.
    EXPECT_GT(goodOnLeft, rows / 4);
    EXPECT_LT(goodOnLeft, rows * 3 / 4);
}

TEST_F(SplinePopulatorTest, RepopulatingWithFewerRowsDestroysTheSurplusAndReusesTheRestInOrder) {
    Engine::PathSpline& path = StraightPath(10.0f);
    auto& populator = MakePopulator<SplinePopulatorBase>(path, 3.0f, 1.0f);
    populator.m_middlePrefabs = {Template("Prefabs/Middle")};
    populator.UpdatePopulation(false);
    // The copied Refs outlast the populator's own list, so they can show afterwards which objects
    // were reused and which were destroyed.
    std::vector<Engine::Ref<Engine::GameObject>> before = populator.Instances();
    ASSERT_EQ(before.size(), 6u);

    populator.m_spacing = 4.0f;  // rows at 4 and 8 only
    populator.UpdatePopulation(false);
    ASSERT_EQ(populator.Instances().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(populator.Instances()[i], before[i]) << i;
    // Two objects to a row: indices 0 and 1 move from z = 3 to 4, and indices 2 and 3 from 6 to 8.
    // Indices 4 and 5 are left over.
    EXPECT_NEAR(before[0]->GetTransform().Position().z, 4.0f, 1e-3f);
    EXPECT_NEAR(before[2]->GetTransform().Position().z, 8.0f, 1e-3f);
    // The surplus objects are checked only after a frame has passed, since destruction need not be
    // complete when UpdatePopulation returns.
    Step(1);
    EXPECT_FALSE(before[4]);
    EXPECT_FALSE(before[5]);

    populator.UpdatePopulation(true);  // asked to start over: all new objects
    Step(1);
    ASSERT_EQ(populator.Instances().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(before[i]) << i;
}

TEST_F(SplinePopulatorTest, WithoutAPathNothingHappens) {
    auto& populator = Create("Populator").AddComponent<SplinePopulatorBase>();
    populator.m_middlePrefabs = {Template("Prefabs/Middle")};
    populator.UpdatePopulation(false);
    EXPECT_TRUE(populator.Instances().empty());
}

TEST_F(SplinePopulatorTest, ObjectsLandOnTheGroundBelow) {
    Engine::GameObject& ground = Create("Ground");
    ground.GetTransform().SetPosition({0.0f, -2.0f, 5.0f});
    auto& box = ground.AddComponent<Engine::BoxCollider>();
    // The box is 1 high and centred at y = -2, so its top is at -1.5. Its 20 by 20 extent reaches
    // under every row.
    box.SetSize({20.0f, 1.0f, 20.0f});
    Config().collectablesGroundSeparation = 0.25f;

    Engine::PathSpline& path = StraightPath(10.0f);
    auto& base = MakePopulator<SplinePopulatorBase>(path, 5.0f, 1.0f);
    base.m_middlePrefabs = {Template("Prefabs/Middle")};
    base.m_groundCollisionLayer = 1;
    base.UpdatePopulation(false);
    ASSERT_EQ(base.Instances().size(), 2u);
    // The top at -1.5 plus the configured ground separation of 0.25 gives -1.25. The scenery
    // populator below ignores that setting and ends at -1.5 exactly.
    for (const auto& placed : base.Instances()) EXPECT_NEAR(placed->GetTransform().Position().y, -1.25f, 1e-4f);

    // The scenery populator casts from the object down and sets it on the hit.
    auto& scenery = MakePopulator<SplinePopulator>(path, 5.0f, 1.0f);
    scenery.m_middlePrefabs = {Template("Prefabs/Middle")};
    scenery.m_groundCollisionLayer = 1;
    scenery.UpdatePopulation(false);
    ASSERT_EQ(scenery.Instances().size(), 2u);
    for (const auto& placed : scenery.Instances()) EXPECT_NEAR(placed->GetTransform().Position().y, -1.5f, 1e-4f);
}

TEST_F(SplinePopulatorTest, APathRefreshLaysTheRowsOutAgainOnlyWhenThePathChangedUnderThem) {
    // As in a chunk: the path, the populator and the rows on one object.
    Engine::GameObject& chunk = Create("Chunk");
    Engine::GameObject& rows = Create("Rows", &chunk.GetTransform());
    Engine::PathSpline& path = rows.AddComponent<Engine::PathSpline>();
    // The points are given in the object's own space, so moving the chunk carries the path along
    // without changing its shape.
    path.AddControlPoint({0.0f, 0.0f, 0.0f}, Engine::Space::Self);
    path.AddControlPoint({0.0f, 0.0f, 10.0f}, Engine::Space::Self);
    auto& populator = rows.AddComponent<CollectibleSplinePopulator>();
    populator.m_populatedSpline = &path;
    populator.m_populateRoot = &rows;
    populator.m_spacing = 4.0f;
    populator.m_goodCollectiblePrefab = Template("Prefabs/GoodSlot");
    populator.m_badCollectiblePrefab = Template("Prefabs/BadSlot");
    populator.UpdatePopulation(false);
    // Rows at 0, 4 and 8, two objects each.
    ASSERT_EQ(populator.Instances().size(), 6u);
    Step(1);

    // Moved with its chunk: the rows went along; a placeholder keeps its turn.
    Engine::Transform& slot = populator.Instances()[1]->GetTransform();
    // The turn serves as a marker: laying the rows out again would reset this right-hand object to
    // face +z, so a forward of -1 after the move shows that no new layout took place.
    slot.SetRotation(Engine::Euler(0.0f, 180.0f, 0.0f));
    chunk.GetTransform().SetPosition({0.0f, 0.0f, 50.0f});
    Step(2);
    EXPECT_NEAR(slot.Forward().z, -1.0f, 1e-4f);
    EXPECT_NEAR(slot.Position().z, 50.0f, 1e-3f);

    // A longer path: one more row.
    path.AddControlPoint({0.0f, 0.0f, 14.0f}, Engine::Space::Self);
    Step(2);
    // With length 14 a row at 12 fits as well: four rows, eight objects. The slot reference stays
    // valid because existing objects are reused.
    EXPECT_EQ(populator.Instances().size(), 8u);
    EXPECT_NEAR(slot.Forward().z, 1.0f, 1e-4f) << "laid out again";
}

}  // namespace
