// The generated stage scenes with the authored tuning: every chunk's path is drawn as
// the road, and every chunk that carries a collectible spawner gets item pairs of the
// stage's theme, clear of the spawn point, the question trigger and the gate pair.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimationRegistration.h"
#include "engine/cameras/CameraRegistration.h"
#include "engine/log/Log.h"
#include "engine/paths/PathSpline.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/PathRibbonRenderer.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/RenderWorld.h"
#include "engine/timeline/TimelineRegistration.h"
#include "engine/ui/UIRegistration.h"
#include "game/GameRegistration.h"
#include "game/collectibles/ChunkCollectibleSpawner.h"
#include "game/collectibles/Collectible.h"
#include "game/collectibles/CollectiblePairSO.h"
#include "game/collectibles/LevelCollectibleSpawner.h"
#include "game/config/ConfigParams.h"
#include "game/events/GameplayEvents.h"
#include "game/progress/GameProgressManager.h"
#include "game/scenes/ProjectSceneRoot.h"
#include "tests/game/support/GameServices.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace ZBGameplay;

class StageCollectiblesContent : public GameTestSupport::GameServices, public TestSupport::WorldFixture {
protected:
    StageCollectiblesContent() : WorldFixture(TestSupport::SourceDir() / "content", 7) {
        Engine::RegisterRenderTypes();
        Engine::RegisterAnimationTypes();
        Engine::RegisterUITypes();
        Engine::RegisterTimelineTypes();
        Engine::RegisterCameraTypes();
        RegisterGameTypes();
        // The instance is static and may be left over from another test. Clearing it makes the
        // next Instance() call load the asset from the content folder.
        ConfigParams::SetInstance(nullptr);  // the authored tuning
    }
    // Cleared again so that the authored tuning does not carry over into tests that write their
    // own.
    ~StageCollectiblesContent() override { ConfigParams::SetInstance(nullptr); }

    Engine::LogCapture m_log;
};

// The z of the first child of `chunk` named `name`, if any.
std::optional<float> ChildDepth(const Engine::Transform& chunk, const char* name) {
    const Engine::Transform* child = chunk.Find(name);
    if (!child) return std::nullopt;
    // This is a world position, so it can be compared directly with the placeholders' world z,
    // wherever the chunk has been placed.
    return child->Position().z;
}

// Runs the five stages one after another in the same world. Each pass sets the progress, sends the
// session's events, loads the stage scene, checks its roads and placeholders, and unloads it. A
// failed ASSERT ends the whole test, so the stages after it are not looked at.
TEST_F(StageCollectiblesContent, EveryStagesChunksGetThemedPairsClearOfTriggersAndGates) {
    const std::vector<std::pair<std::string, int>> stages = {
        {"StageBaby", 0}, {"StageChild", 1}, {"StageTeen", 2}, {"StageAdult", 3}, {"StagePensioner", 4}};
    ASSERT_NE(ConfigParams::Instance(), nullptr);
    for (const auto& [scene, stage] : stages) {
        // Level and stage are set before any event is sent, because the pair is drawn for the
        // stage that is current at that moment.
        GameProgressManager::Instance()->OverrideLevel(0);
        GameProgressManager::Instance()->OverrideStage(stage);
        // The result is dropped: the call is made so that the spawner exists before the events it
        // draws on are sent.
        LevelCollectibleSpawner::Instance();
        // As the session does it: the restart draws for the next stage before it loads
        // (a fresh start has no draw yet: its chunks wait for GameStarted).
        if (stage > 0) GameplayEvents::SendRestartGameEvent();
        ASSERT_NE(GetWorld().LoadScene(scene, Engine::LoadSceneMode::Additive), nullptr) << scene;
        Step(1);
        // Kept before GameStarted is sent, because the spawner's current pair may differ
        // afterwards while the chunks keep the items they were filled with on loading.
        const auto drawn = LevelCollectibleSpawner::Instance()->CollectiblePair();
        GameplayEvents::SendGameStartedEvent();
        Step(2);

        // The chunks were filled with the pair drawn on restart, or after a fresh start
        // with the one drawn on GameStarted.
        const auto pair = stage > 0 ? drawn : LevelCollectibleSpawner::Instance()->CollectiblePair();
        ASSERT_NE(pair, nullptr) << scene;
        // Each chunk's path, and only those (not the rows' helper paths), is a road.
        std::vector<const Engine::PathSpline*> roads;
        for (const Engine::PathRibbonRenderer* ribbon : Engine::RenderWorld::Of(GetWorld()).PathRibbons()) {
            EXPECT_TRUE(ribbon->Visible()) << scene << "/" << ribbon->Name();
            EXPECT_GT(ribbon->Width(), 8.0f) << scene << "/" << ribbon->Name() << ": as wide as the runner steers";
            roads.push_back(ribbon->Path());
        }
        std::vector<const Engine::PathSpline*> chunkPaths;
        for (const ProjectSceneRoot* root : GetWorld().FindObjectsOfType<ProjectSceneRoot>()) {
            chunkPaths.push_back(root->spline());
        }
        EXPECT_EQ(chunkPaths.size(), 4u) << scene;
        // Compares the pointers one by one and in order, so a missing road, an extra one or a
        // different order of the two lists fails here.
        EXPECT_EQ(roads, chunkPaths) << scene;

        const std::vector<ChunkCollectibleSpawner*> chunks = GetWorld().FindObjectsOfType<ChunkCollectibleSpawner>();
        // One fewer than the four paths above: a chunk without a spawner still has its road, but
        // gets no pairs.
        EXPECT_EQ(chunks.size(), 3u) << scene << ": the start and both middle chunks";
        for (const ChunkCollectibleSpawner* chunk : chunks) {
            const std::string where = scene + "/" + chunk->Name();
            const Engine::Transform& root = chunk->GetTransform();
            // Either child may be absent from a chunk; the optional is then empty and the matching
            // distance check below is skipped.
            const std::optional<float> question = ChildDepth(root, "QuestionTrigger");
            const std::optional<float> spawn = ChildDepth(root, "SpawnPoint");
            const Engine::PathSpline* chunkPath = chunk->GetComponent<Engine::PathSpline>();
            ASSERT_NE(chunkPath, nullptr) << where;
            const Engine::PathSpline& path = *chunkPath;
            int good = 0, bad = 0;
            // Searches the whole subtree, since the placeholders sit below the chunk's helper
            // objects. They are recognised by their tags alone, and every other node is passed
            // over.
            for (Engine::Transform* node : chunk->GetGameObject().GetComponentsInChildren<Engine::Transform>(true)) {
                const Engine::GameObject& slot = node->GetGameObject();
                const bool isGood = slot.CompareTag("GoodCollectible");
                if (!isGood && !slot.CompareTag("BadCollectible")) continue;
                (isGood ? good : bad) += 1;
                // An ASSERT, because the next line takes child 0 and needs it to exist.
                ASSERT_EQ(node->ChildCount(), 1u) << where << ": one item per placeholder";
                const Engine::GameObject& item = node->GetChild(0).GetGameObject();
                const auto* collectible = item.GetComponent<Collectible>();
                const auto* trigger = item.GetComponent<Engine::SphereCollider>();
                ASSERT_NE(collectible, nullptr) << where << "/" << item.Name();
                ASSERT_TRUE(trigger && trigger->IsTrigger()) << where << "/" << item.Name();
                const std::string& model = (isGood ? pair->GoodCollectible() : pair->BadCollectible()).Path();
                // The item is expected to bear the last part of the model's path: "A/B/Ball" gives
                // "Ball". For a path without a slash, rfind returns npos, and npos + 1 wraps to 0,
                // so the whole path is compared.
                EXPECT_EQ(item.Name(), model.substr(model.rfind('/') + 1)) << where << ": the drawn pair's model";
                const float z = node->Position().z;
                if (question) {
                    // The margin keeps a pair from standing right at the trigger: with the trigger
                    // at z = 30, a placeholder must be below 29. The spawn point needs more room,
                    // so with a spawn at 2 it must be beyond 6.
                    EXPECT_LT(z, *question - 1.0f) << where << ": before the question trigger";
                }
                if (spawn) {
                    EXPECT_GT(z, *spawn + 4.0f) << where << ": ahead of the spawn point";
                }
                // Measured from the nearest point of the path instead of by x, so the check also
                // holds where the path bends.
                const Engine::Vector3 onPath =
                    path.GetPositionAtRelativePosition(path.GetNearestRelativePosition(node->Position()));
                EXPECT_LT(glm::length(node->Position() - onPath), 2.0f) << where << ": within steering reach";
            }
            EXPECT_GE(good, 3) << where;
            // Each row holds one good and one bad placeholder, so an unequal count means that half
            // a pair is missing.
            EXPECT_EQ(good, bad) << where;
        }
        // The capture runs over the whole test, so an error from one stage is listed again under
        // the later ones. The first scene that reports it is where it arose.
        for (const Engine::LogLine& line : m_log.Lines()) {
            if (line.level == Engine::LogLevel::Error && line.tag != "Zemble")
                ADD_FAILURE() << scene << ": " << line.tag << ": " << line.message;
        }
        // Scenes are loaded additively. Without the unloading and the frame after it, the next
        // stage would count this one's chunks and roads as well.
        GetWorld().UnloadScene(scene);
        Step(1);
    }
}

}  // namespace
