/*
 * Checks that a level's finish shows either Heaven or Hell by the sign of the runner's morality,
 * first when the level is generated and again on each morality event. The tests write a stage
 * list, load the managers and step until generation is done, because the finish and the runner
 * exist only from then on. The second test compares listener counts around the controller's
 * destruction.
 */
#include <gtest/gtest.h>

#include "game/events/GameplayEvents.h"
#include "game/flow/PlayerManager.h"
#include "game/runner/PlayerController.h"
#include "game/scenes/EndChunkController.h"
#include "tests/game/support/FlowFixture.h"

namespace {

using namespace ZBGameplay;

class EndChunkControllerTest : public GameTestSupport::FlowFixture {
protected:
    bool HeavenShown() { return Find("Heaven")->ActiveSelf(); }
    bool HellShown() { return Find("Hell")->ActiveSelf(); }
};

TEST_F(EndChunkControllerTest, TheFinishShowsHeavenFromMoralityZeroUpAndHellBelow) {
    WriteStages({{"Stage", 2}});
    LoadManagers();
    StepUntilGenerated();
    ASSERT_EQ(m_levelsGenerated, 1);
    // Generated with the fresh runner's morality of exactly 0.
    EXPECT_TRUE(HeavenShown());
    EXPECT_FALSE(HellShown());

    PlayerController* runner = PlayerManager::Instance()->PlayerController();
    ASSERT_NE(runner, nullptr);
    struct Case {
        float morality;
        bool heaven;
    };
    // The cases sit on both sides of the border, -0.01 for Hell and exactly 0 for Heaven, and
    // switch the display in both directions.
    for (const Case& c : {Case{-0.01f, false}, Case{0.0f, true}, Case{0.6f, true}, Case{-1.0f, false}}) {
        runner->SetMorality(c.morality);
        GameplayEvents::SendMoralityChangedEvent(0.0f, c.morality);
        EXPECT_EQ(HeavenShown(), c.heaven) << "morality " << c.morality;
        EXPECT_EQ(HellShown(), !c.heaven) << "morality " << c.morality;
    }
}

TEST_F(EndChunkControllerTest, AnUnloadedFinishNoLongerListens) {
    WriteStages({{"Stage", 1}});
    LoadManagers();
    StepUntilGenerated();
    Engine::Ref<EndChunkController> finish = Find("Chunk0")->GetComponent<EndChunkController>();
    ASSERT_TRUE(finish);
    // The controller's own two subscriptions go with it.
    const std::size_t moralityListeners = GameplayEvents::MoralityChangedEvent.Count();
    const std::size_t levelListeners = GameplayEvents::LevelGeneratedEvent.Count();
    // The counts must be read before this call, so that a drop of exactly one in each event can be
    // put down to this controller.
    Engine::Object::Destroy(finish.Get());
    // The object is gone only after a step, when the Ref turns false.
    Step();
    ASSERT_FALSE(finish);
    EXPECT_EQ(GameplayEvents::MoralityChangedEvent.Count(), moralityListeners - 1);
    EXPECT_EQ(GameplayEvents::LevelGeneratedEvent.Count(), levelListeners - 1);
    GetWorld().UnloadScene("Stage");
    Step();
    GameplayEvents::SendMoralityChangedEvent(-0.5f, -0.5f);  // must not reach the destroyed controller
    GameplayEvents::SendLevelGeneratedEvent();
}

}  // namespace
