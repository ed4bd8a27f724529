// The game's shipped content played through the start-up: the main scene, the five
// life-stage scenes and the level order that strings them together.

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreRegistration.h"
#include "engine/animation/AnimationRegistration.h"
#include "engine/log/Log.h"
#include "engine/paths/PathRegistration.h"
#include "engine/paths/PathSpline.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UIRegistration.h"
#include "engine/world/Platform.h"
#include "game/GameRegistration.h"
#include "game/config/ConfigParams.h"
#include "game/config/Tags.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/FlowRegistration.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayerManager.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/ProgressRegistration.h"
#include "game/runner/PlayerSplineController.h"
#include "game/runner/RunnerRegistration.h"
#include "game/scenes/EndChunkController.h"
#include "game/scenes/ProjectSceneRoot.h"
#include "game/scenes/SceneRegistration.h"
#include "game/scenes/SpawnPoint.h"
#include "game/steering/SteeringRegistration.h"
#include "startup/Bootstrap.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace ZBGameplay;

// Plays the shipped content in a fresh world per test. The level-generated event drives
// m_generated, which tells the tests that a stage is ready and how many have been built so far.
class GameFlowTest : public ::testing::Test {
protected:
    // Scene files name their components by type, so the types have to be registered before the
    // first scene loads. Once per suite is enough, as the registrations are not tied to a world.
    static void SetUpTestSuite() {
        Engine::RegisterPathTypes();
        Engine::RegisterPhysicsTypes();
        Engine::RegisterUITypes();
        Engine::RegisterAnimationTypes();
        ZBCore::RegisterCoreTypes();
        ZBCore::RegisterStartupTypes();
        RegisterGameTypes();
        RegisterSceneTypes();
        RegisterFlowTypes();
        RegisterProgressTypes();
        RegisterRunnerTypes();
        RegisterSteeringTypes();
    }

    void SetUp() override {
        ConfigParams::SetInstance(nullptr);  // read the shipped tuning asset
        // Reads the repository's own content folder instead of a temporary one, with a fixed seed
        // of 0 so that runs start from the same random state.
        m_world = std::make_unique<TestSupport::TestWorld>(TestSupport::SourceDir() / "content", 0);
        m_world->GetWorld().SetPlatform(&m_platform);
        GameplayEvents::LevelGeneratedEvent.Add(this, [this] { ++m_generated; });
    }
    void TearDown() override {
        // The listener captures this fixture and the event is static, so leaving it registered
        // would let a later test call into a destroyed object.
        GameplayEvents::LevelGeneratedEvent.RemoveAll(this);
        // The world goes while the platform, store and data folder it was given still exist. The
        // tuning instance is cleared after it, so the next test loads its own.
        m_world.reset();
        ConfigParams::SetInstance(nullptr);
    }

    // Waits for the next generation, counted from the moment of the call, for ten frames at most.
    // It returns quietly when nothing arrives, so callers must check m_generated themselves.
    void StepUntilGenerated() {
        const int before = m_generated;
        for (int i = 0; i < 10 && m_generated == before; ++i) m_world->Step();
    }

    // Error lines of the session, its level order and the stage content; the other
    // modules' own reports (screens, the runner's model) are theirs to test.
    std::vector<std::string> SessionErrors() const {
        static const std::vector<std::string> sessionTags = {"GameManager",    "LevelManager", "PlayerManager",
                                                             "PathChunksRoot", "SceneHelper",  "LevelOrderManager",
                                                             "LevelDataLocal", "LifeCycle"};
        // Matched as substrings of the message: "scenes/Stage" covers scenes/StageBaby.json and
        // the other stage scenes without listing them.
        static const std::vector<std::string> sessionFiles = {"scenes/Main.json", "scenes/Stage", "resources/Levels/",
                                                              "resources/ConfigParams.json"};
        std::vector<std::string> errors;
        for (const Engine::LogLine& line : m_log.Lines()) {
            if (line.level != Engine::LogLevel::Error) continue;
            // A line counts if either its tag or a file named in its message belongs to the
            // session, so a general loader's complaint about a stage file is caught under whatever
            // tag it was logged.
            bool ours = std::find(sessionTags.begin(), sessionTags.end(), line.tag) != sessionTags.end();
            for (const std::string& file : sessionFiles) ours |= line.message.find(file) != std::string::npos;
            if (ours) errors.push_back(line.tag + ": " + line.message);
        }
        return errors;
    }

    Engine::LogCapture m_log;
    std::unique_ptr<Engine::PreferenceStore> m_prefs = Engine::PreferenceStore::InMemory();
    Engine::Device m_device{Engine::DeviceFacts{}};
    // Each test its own data folder: tests run in parallel, and a shared one makes them race on the same files.
    TestSupport::TempDir m_dataFolder;
    Engine::Platform m_platform{m_dataFolder.Path(), m_prefs.get(), &m_device};
    // Declared after m_platform, so it would be destroyed first even without the reset in
    // TearDown.
    std::unique_ptr<TestSupport::TestWorld> m_world;
    int m_generated = 0;
};

// What every stage scene must hold for the session to play it.
void ExpectPlayableStage(const std::string& scene, TestSupport::TestWorld& world) {
    // An ASSERT in this helper ends the helper alone; the calling test carries on with its next
    // statement.
    const auto& chunks = LevelManager::Instance()->sceneRoots();
    ASSERT_GE(chunks.size(), 3u) << scene;
    for (const auto& chunk : chunks) {
        ASSERT_TRUE(chunk) << scene;
        EXPECT_EQ(chunk->GetGameObject().GetScene().Name(), scene);
    }

    Engine::GameObject* connections = world.Find("PathConnections");
    ASSERT_NE(connections, nullptr);
    std::size_t joined = 0;
    for (Engine::Transform* child : connections->GetTransform().Children()) {
        // Objects waiting for destruction are still listed as children. Counting them would add
        // connections that are on their way out to those of the present stage.
        if (child->GetGameObject().IsDestroyRequested()) continue;
        // Both ends carry the scene's name, as in "StageBaby->StageBaby Connection", so a
        // connection left over from another stage fails here.
        EXPECT_EQ(child->GetGameObject().Name(), scene + "->" + scene + " Connection");
        ++joined;
    }
    // A chain of chunks has one joint fewer than it has chunks: three chunks need two connections.
    EXPECT_EQ(joined, chunks.size() - 1) << scene;

    Engine::GameObject* runner = PlayerManager::Instance()->SpawnedPlayer();
    ASSERT_NE(runner, nullptr) << scene;
    // The runner must follow the first chunk's spline, and below it must stand within one unit of
    // the spawn point.
    EXPECT_EQ(runner->GetComponent<PlayerSplineController>()->Path(), chunks.front()->spline()) << scene;
    const SpawnPoint* spawn = PlayerManager::Instance()->GetSpawnPoint();
    ASSERT_NE(spawn, nullptr) << scene;
    EXPECT_LT(glm::distance(runner->GetTransform().Position(), spawn->GetTransform().Position()), 1.0f) << scene;

    // The triggers may sit on different chunks, so the flags gather over all of them and are
    // judged after the loop. Direct children alone are searched, so a trigger nested deeper would
    // count as absent.
    bool finish = false, camTransition = false;
    for (const auto& chunk : chunks) {
        for (const Engine::Transform* child : chunk->GetTransform().Children()) {
            finish |= child->GetGameObject().CompareTag(Tags::FINISH);
            camTransition |= child->GetGameObject().CompareTag(Tags::CAM_TRANSITION_TRIGGER);
        }
    }
    EXPECT_TRUE(finish) << scene << " has no \"Finish\" trigger";
    EXPECT_TRUE(camTransition) << scene << " has no camera-transition trigger";
    const EndChunkController* end = chunks.back()->GetComponent<EndChunkController>();
    ASSERT_NE(end, nullptr) << scene << ": the finish chunk has no EndChunkController";
    // At the start of a stage the heaven platform is shown and the hell platform hidden. The
    // pointer is tested first, so an unset reference fails the check instead of crashing it.
    EXPECT_TRUE(end->m_heavenPlatform && end->m_heavenPlatform->ActiveSelf()) << scene;
    EXPECT_TRUE(end->m_hellPlatform && !end->m_hellPlatform->ActiveSelf()) << scene;
}

TEST_F(GameFlowTest, TheMainSceneLoadsEveryLifeStageInTurnAndLoopsIntoTheNextLife) {
    ASSERT_NE(m_world->GetWorld().LoadScene("Main"), nullptr);
    StepUntilGenerated();

    // Five life stages and then the first again, so that the sequence crosses from the end of one
    // life into the next.
    const std::vector<std::string> stages = {"StageBaby",  "StageChild",     "StageTeen",
                                             "StageAdult", "StagePensioner", "StageBaby"};
    const std::vector<StageType> types = {StageType::BABY,  StageType::CHILD,     StageType::TEEN,
                                          StageType::ADULT, StageType::PENSIONER, StageType::BABY};
    for (std::size_t i = 0; i < stages.size(); ++i) {
        // An exact count catches a stage generated twice as well as one that never came. On the
        // first pass it must be 1, on the sixth 6.
        ASSERT_EQ(m_generated, static_cast<int>(i + 1)) << "stage " << i << " was not generated";
        ASSERT_NE(m_world->GetWorld().FindScene(stages[i]), nullptr) << stages[i];
        // Two scenes means Main plus the current stage.
        EXPECT_EQ(m_world->GetWorld().LoadedScenes().size(), 2u) << "the last stage was not unloaded";
        EXPECT_EQ(LevelManager::Instance()->currentStageType(), types[i]) << stages[i];
        ExpectPlayableStage(stages[i], *m_world);

        GameManager& game = *GameManager::Instance();
        // The stage is not run here but declared complete, then restarted, after which the
        // following stage must be generated within the ten frames allowed.
        game.StartGame();
        EXPECT_TRUE(game.GameRunning()) << stages[i];
        game.StageComplete();
        game.Restart();
        StepUntilGenerated();
    }
    // Six completions from level 0, stage 0: the first five use up the life and give level 1,
    // stage 0, and the sixth gives stage 1.
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 1);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 1);
    EXPECT_EQ(SessionErrors(), std::vector<std::string>{});
}

TEST_F(GameFlowTest, TheRunnerRunsTheFirstStageToItsFinish) {
    ASSERT_NE(m_world->GetWorld().LoadScene("Main"), nullptr);
    StepUntilGenerated();
    ASSERT_EQ(m_generated, 1);
    // At the slowest pace 200 units take 40 seconds, or 2400 frames at 60 a second, so the cap of
    // 3600 leaves room. The loop stops early once the stage index leaves 0.
    GameManager::Instance()->StartGame();
    // The stage is about 200 units long and the runner walks at 5 to 8 units a second.
    for (int frame = 0; frame < 60 * 60 && GameProgressManager::CurrentStage() == 0; ++frame) m_world->Step();
    EXPECT_EQ(GameProgressManager::CurrentStage(), 1) << "the runner never reached the finish";
    EXPECT_FALSE(GameManager::Instance()->GameRunning());
}

}  // namespace
