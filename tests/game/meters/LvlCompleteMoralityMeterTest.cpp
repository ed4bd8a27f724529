/*
 * Plays the end-of-stage morality bar in a headless scene, in frames of 1/32 s, and checks it at
 * times counted from the frame in which it starts. The saved changes, the current job and the
 * runner are prepared first, then the bar loads and slides its cursor through the values one after
 * another. Beside it, three pips show a job icon or a placeholder and light the side on which the
 * stage ended. After the replay a newly unlocked job pops in, and after a further delay the hint
 * is hidden and a finish event is sent, which the fixture counts. The closing table checks the pip
 * choice without a world.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/config/ConfigParams.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerManager.h"
#include "game/meters/LvlCompleteMoralityMeter.h"
#include "game/runner/PlayerController.h"
#include "game/runner/RunnerRegistration.h"
#include "tests/game/meters/MeterFixture.h"

namespace {

using namespace ZBGameplay;

// An 800-unit bar (400 each way), the cursor, a hint to hide and the three pips.
constexpr const char* kBarScene = R"({"objects": [
  {"id": 1, "name": "Bar", "components": [
     {"type": "RectTransform", "m_sizeDelta": [800, 40]},
     {"type": "LvlCompleteMoralityMeter", "m_positionIndicator": {"ref": 2, "component": "RectTransform"},
      "m_moralityMeter": {"ref": 1, "component": "RectTransform"}, "m_toHideObjects": [{"ref": 3}],
      "m_barScaleCurve": [[-1, 0.5], [0, 1], [1, 0.5]],
      "m_jobPips": [{"ref": 10, "component": "MoralityJobPip"}, {"ref": 20, "component": "MoralityJobPip"},
                    {"ref": 30, "component": "MoralityJobPip"}]}],
   "children": [
     {"id": 2, "name": "Cursor", "components": [{"type": "RectTransform", "m_sizeDelta": [20, 60]}]},
     {"id": 3, "name": "Hint"},
     {"id": 10, "name": "BadPip", "components": [{"type": "MoralityJobPip", "m_moralityType": "NEGATIVE",
        "m_icon": {"ref": 11, "component": "Image"}, "m_defaultIcon": {"ref": 12, "component": "Image"},
        "m_highlight": {"ref": 13, "component": "Image"}}],
      "children": [{"id": 11, "name": "BadIcon", "components": [{"type": "Image"}]},
                   {"id": 12, "name": "BadPlaceholder", "components": [{"type": "Image"}]},
                   {"id": 13, "name": "BadHighlight", "components": [{"type": "Image"}]}]},
     {"id": 20, "name": "NeutralPip", "components": [{"type": "MoralityJobPip", "m_moralityType": "NEUTRAL",
        "m_icon": {"ref": 21, "component": "Image"}, "m_defaultIcon": {"ref": 22, "component": "Image"},
        "m_highlight": {"ref": 23, "component": "Image"}}],
      "children": [{"id": 21, "name": "NeutralIcon", "scale": [2, 2, 1], "components": [{"type": "Image"}]},
                   {"id": 22, "name": "NeutralPlaceholder", "components": [{"type": "Image"}]},
                   {"id": 23, "name": "NeutralHighlight", "components": [{"type": "Image"}]}]},
     {"id": 30, "name": "GoodPip", "components": [{"type": "MoralityJobPip", "m_moralityType": "POSITIVE",
        "m_icon": {"ref": 31, "component": "Image"}, "m_defaultIcon": {"ref": 32, "component": "Image"},
        "m_highlight": {"ref": 33, "component": "Image"}}],
      "children": [{"id": 31, "name": "GoodIcon", "components": [{"type": "Image"}]},
                   {"id": 32, "name": "GoodPlaceholder", "components": [{"type": "Image"}]},
                   {"id": 33, "name": "GoodHighlight", "components": [{"type": "Image"}]}]}]}]})";

// Binary-exact frames, so waits end on exact frames.
constexpr double kDt = 1.0 / 32.0;

// Adds the bar's timings and a counter for its finish event to the shared meter fixture. The
// listener captures this and the event is static, so the destructor has to remove it; otherwise a
// later finish event would call into a destroyed test.
class LvlCompleteMoralityMeterTest : public MeterTestSupport::MeterFixture {
protected:
    LvlCompleteMoralityMeterTest() {
        auto config = std::make_shared<ConfigParams>();
        // These numbers fix the times used below. The display lasts 3 s, so three values get 1 s
        // each; a slide takes 0.35 s; and the finish comes 0.5 s after the display, at 3.5 s.
        config->moralityBar = {3.0f, 0.5f, 0.35f, 0.5f};  // display, between, lerp, complete
        ConfigParams::SetInstance(config);
        GameplayEvents::MoralityBarAnimFinishedEvent.Add(this, [this] { ++m_finished; });
    }
    ~LvlCompleteMoralityMeterTest() override { GameplayEvents::MoralityBarAnimFinishedEvent.RemoveAll(this); }

    // Loads the bar and runs the frame it starts in (time 0 of the replay).
    LvlCompleteMoralityMeter& StartBar() {
        // EXPECT_NE and not ASSERT_NE, because a fatal assertion can only be used in a function
        // that returns void.
        EXPECT_NE(LoadSceneJson(kBarScene), nullptr);
        Step(1, kDt);
        // Read after the step, so that m_start is the time of the frame in which the bar started
        // and StepTo counts from there.
        m_start = GetWorld().Time().CurrentTimeAsDouble();
        return *Find("Bar")->GetComponent<LvlCompleteMoralityMeter>();
    }
    // Steps until `seconds` have passed since the bar started.
    void StepTo(double seconds) {
        while (GetWorld().Time().CurrentTimeAsDouble() - m_start < seconds - 1e-9) Step(1, kDt);
    }
    // The runner the session spawns, ended on `morality`.
    void SpawnRunnerEndedOn(float morality) {
        ZBGameplay::RegisterRunnerTypes();
        WriteResource("Prefabs/PipRunner", R"({"name": "Runner", "components": [{"type": "PlayerController"}]})");
        // The player manager spawns from the prefab in the config, so the resource is written and
        // loaded before InstantiatePlayer is called.
        ConfigParams::Instance()->playerPrefab = GetWorld().Content().LoadTemplate("Prefabs/PipRunner");
        auto& players = Create("PlayerManager").AddComponent<PlayerManager>();
        players.InstantiatePlayer();
        ASSERT_NE(players.PlayerController(), nullptr);
        players.PlayerController()->SetMorality(morality);
    }
    // Whether a highlight image is enabled; the name must exist in the scene, as there is no null
    // check.
    bool Lit(const char* highlight) { return Find(highlight)->GetComponent<Engine::Image>()->Enabled(); }
    float CursorX() { return Find("Cursor")->GetComponent<Engine::RectTransform>()->AnchoredPosition().x; }

    int m_finished = 0;
    double m_start = 0.0;
};

TEST_F(LvlCompleteMoralityMeterTest, ReplaysEachChangeOnItsOwnStepThenFinishes) {
    // 0 first, the exact 0 dropped: 0, 0.25, -0.5, one second each (3 s / 3 values).
    SetMoralityChanges({0.25f, 0.0f, -0.5f});
    LvlCompleteMoralityMeter& bar = StartBar();

    // StepTo stops on the first frame at or after the time asked for: 0.9 s becomes 29/32 =
    // 0.90625 s, still inside the first value's second, when the cursor rests at 0.
    StepTo(0.9);
    EXPECT_FLOAT_EQ(CursorX(), 0.0f);
    // 0.125 s into the second value's slide of 0.35 s. The cursor must have left 0 but still be
    // below 75 units, which rules out a jump straight to its target.
    StepTo(1.125);
    EXPECT_TRUE(bar.IsSliding());
    EXPECT_GT(CursorX(), 0.0f);
    EXPECT_LT(CursorX(), 0.25f * 400.0f * 0.75f);
    // Each slide takes cursorLerpDuration and lands exactly. The curve (flat keys)
    // scales the travel: by 0.921875 at 0.25, by 0.75 at -0.5.
    StepTo(1.3125);
    // The slide began at 1 s and ends at 1.35 s, so it is still running at 1.3125 s and over at
    // 1.4375 s.
    EXPECT_TRUE(bar.IsSliding());
    StepTo(1.4375);
    EXPECT_FALSE(bar.IsSliding());
    const float atQuarter = CursorX();
    // With flat keys the curve between 0 and 1 is 1 - 0.5 * (3t² - 2t³). At t = 0.25 the bracket
    // is 0.15625, which gives 0.921875, so the cursor stops at 100 * 0.921875 = 92.1875 units.
    EXPECT_NEAR(atQuarter, 400.0f * 0.25f * 0.921875f, 0.01f);
    EXPECT_FLOAT_EQ(bar.LastMoralityValue(), 0.25f);
    // The last frame before the third value starts at 2 s. Had the 0 been kept, four values would
    // have 0.75 s each, and the cursor would have gone back to 0 between 1.5 s and 1.85 s.
    StepTo(1.96875);
    EXPECT_FLOAT_EQ(CursorX(), atQuarter) << "no step for the dropped 0";

    StepTo(2.5);
    // The slide to -0.5 ran from 2 s to 2.35 s and ends at -200 * 0.75 = -150 units.
    EXPECT_NEAR(CursorX(), -400.0f * 0.5f * 0.75f, 0.01f);
    EXPECT_FLOAT_EQ(bar.LastMoralityValue(), -0.5f);

    // The last step ends at 3 s, then sequenceCompleteDelay.
    StepTo(3.5 - kDt);
    // One frame before the end neither effect may have happened: the hint is still active and no
    // event has been sent.
    EXPECT_EQ(m_finished, 0);
    EXPECT_TRUE(Find("Hint")->ActiveSelf());
    StepTo(3.5);
    EXPECT_EQ(m_finished, 1);
    EXPECT_FALSE(Find("Hint")->ActiveSelf());
    // Running on well past the end shows that the event is sent once and not again on later
    // frames.
    StepTo(5.0);
    EXPECT_EQ(m_finished, 1);
    EXPECT_FALSE(bar.IsReplaying());
}

TEST_F(LvlCompleteMoralityMeterTest, AStageWithoutChangesHoldsTheMiddleForTheWholeDisplay) {
    // Nothing is saved, so the leading 0 is the one value to show. It gets the full 3 s, and the
    // finish still comes 0.5 s later.
    StartBar();
    StepTo(3.5 - kDt);
    EXPECT_FLOAT_EQ(CursorX(), 0.0f);
    EXPECT_EQ(m_finished, 0);
    StepTo(3.5);
    EXPECT_EQ(m_finished, 1);
}

TEST_F(LvlCompleteMoralityMeterTest, ANewJobWaitsUnderItsPlaceholderUntilTheReplayEnds) {
    // Baby has three paths; morality 0 points to the neutral job, the Artist, met just now.
    SetCurrentJob("Jobs.Baby");
    SetEncountered({"Jobs.Artist"});
    // The Artist is both encountered and newly unlocked. The pip therefore already carries its
    // sprite but keeps the icon disabled behind the placeholder until the replay is over.
    GetWorld().CreateGameObject("GameManager").AddComponent<GameManager>().SetNewUnlockedJob("Jobs.Artist");
    StartBar();
    Engine::Image& icon = *Find("NeutralIcon")->GetComponent<Engine::Image>();
    Engine::Image& placeholder = *Find("NeutralPlaceholder")->GetComponent<Engine::Image>();
    EXPECT_FALSE(icon.Enabled());
    EXPECT_TRUE(placeholder.Enabled());
    EXPECT_EQ(icon.Sprite(), "Icons/Jobs.Artist");

    // The reveal comes when the 3 s display ends, without waiting for the 0.5 s that delay the
    // finish event.
    StepTo(3.0);
    EXPECT_TRUE(icon.Enabled());
    EXPECT_FALSE(placeholder.Enabled());
    EXPECT_LT(icon.GetTransform().LocalScale().x, 1.0f) << "it pops in from nothing";
    // Two frames of slack after the pop let its last update run. The scene gives this icon a scale
    // of 2, so a pop that ended at a plain 1 would fail here.
    StepTo(3.0 + LvlCompleteMoralityMeter::PIP_POP_DURATION + 2 * kDt);
    EXPECT_FLOAT_EQ(icon.GetTransform().LocalScale().x, 2.0f) << "back at its own scale";
    // The other pips' jobs were never met.
    EXPECT_TRUE(Find("BadPlaceholder")->GetComponent<Engine::Image>()->Enabled());
}

TEST_F(LvlCompleteMoralityMeterTest, AJobWithTwoPathsHidesTheNeutralPip) {
    // The Artist's middle link is an empty string, which leaves two paths. The neutral pip then
    // shows neither icon nor placeholder, while the good pip keeps its placeholder because the
    // Painter was never met.
    SetCurrentJob("Jobs.Artist");
    StartBar();
    EXPECT_FALSE(Find("NeutralIcon")->GetComponent<Engine::Image>()->Enabled());
    EXPECT_FALSE(Find("NeutralPlaceholder")->GetComponent<Engine::Image>()->Enabled());
    EXPECT_TRUE(Find("GoodPlaceholder")->GetComponent<Engine::Image>()->Enabled());
}

TEST_F(LvlCompleteMoralityMeterTest, ThePipsLightTheSideTheStageEndedOn) {
    // No morality change reaches the bar after the stage: the runner's final morality
    // does. Baby has three paths; -0.5 ends on the evil side, 0.333 (below 1/3) still on
    // the neutral one, as the next job is chosen.
    SetCurrentJob("Jobs.Baby");
    // The runner has to exist before the bar loads, because the pips read its morality when they
    // start. -0.5 lies below -1/3, the edge of the evil side.
    SpawnRunnerEndedOn(-0.5f);
    StartBar();
    EXPECT_TRUE(Lit("BadHighlight"));
    EXPECT_FALSE(Lit("NeutralHighlight"));
    EXPECT_FALSE(Lit("GoodHighlight"));

    PlayerManager::Instance()->PlayerController()->SetMorality(0.333f);
    // The bar is not loaded again, so Start is called by hand to make each pip read the changed
    // morality.
    for (const char* pip : {"BadPip", "NeutralPip", "GoodPip"}) Find(pip)->GetComponent<MoralityJobPip>()->Start();
    EXPECT_FALSE(Lit("BadHighlight"));
    EXPECT_TRUE(Lit("NeutralHighlight"));
    EXPECT_FALSE(Lit("GoodHighlight"));
}

TEST(LvlCompleteMoralityMeterRules, TheSelectedPipFollowsTheMoralityAndThePaths) {
    struct Case {
        float morality;
        int paths;
        int pip;
    };
    // With three paths, -1/3 itself still counts as bad and the good side begins just above 1/3.
    // With two paths there is no middle, and exactly 0 goes to the bad side. With one path or none
    // the result is -1, meaning no pip.
    const Case cases[] = {
        {-1.0f / 3.0f, 3, LvlCompleteMoralityMeter::PIP_IDX_BAD},
        {-0.33f, 3, LvlCompleteMoralityMeter::PIP_IDX_NEUTRAL},
        {0.33f, 3, LvlCompleteMoralityMeter::PIP_IDX_NEUTRAL},
        {0.3334f, 3, LvlCompleteMoralityMeter::PIP_IDX_GOOD},
        {0.0f, 2, LvlCompleteMoralityMeter::PIP_IDX_BAD},
        {0.001f, 2, LvlCompleteMoralityMeter::PIP_IDX_GOOD},
        {-1.0f, 1, -1},
        {1.0f, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LvlCompleteMoralityMeter::PipIndexFor(c.morality, c.paths), c.pip) << c.morality << ", " << c.paths;
    }
}

}  // namespace
