/*
 * Drives the in-game morality bar and its pips with morality events. Each event carries the change
 * asked for and the resulting morality; the result alone sets the cursor's target, reached in a
 * slide of 0.25 s, while the pips move their highlight at once. The pips choose between icon and
 * placeholder from the saved current job and encountered jobs, so those are saved before the bar
 * is loaded. The table test at the end needs no scene: it checks that the lit side is the link
 * that job progression would follow.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/events/GameplayEvents.h"
#include "game/meters/MoralityJobPip.h"
#include "game/meters/MoralityMeter.h"
#include "game/morality/PlayerMorality.h"
#include "tests/game/meters/MeterFixture.h"

namespace {

using namespace ZBGameplay;

// The in-game bar: 800 units (400 each way), its middle mark and the three pips, which
// read the saved current job. A pip's icon starts hidden, as authored.
constexpr const char* kBarScene = R"({"objects": [
  {"id": 1, "name": "Bar", "components": [
     {"type": "RectTransform", "m_sizeDelta": [800, 40]},
     {"type": "MoralityMeter", "m_positionIndicator": {"ref": 2, "component": "RectTransform"},
      "m_moralityMeter": {"ref": 1, "component": "RectTransform"}, "m_meterLerpTime": 0.25,
      "m_neutralMoralityPip": {"ref": 3, "component": "Image"}}],
   "children": [
     {"id": 2, "name": "Cursor", "components": [{"type": "RectTransform", "m_sizeDelta": [20, 60],
                                                   "m_anchoredPosition": [0, 30]}]},
     {"id": 3, "name": "Mark", "components": [{"type": "Image"}]},
     {"template": "Pip", "id": 10, "name": "BadPip", "set": {"MoralityJobPip.m_moralityType": "NEGATIVE"}},
     {"template": "Pip", "id": 20, "name": "NeutralPip", "set": {"MoralityJobPip.m_moralityType": "NEUTRAL"}},
     {"template": "Pip", "id": 30, "name": "GoodPip", "set": {"MoralityJobPip.m_moralityType": "POSITIVE"}}]}]})";

// One template serves the three pips, and the scene overrides just the side of each. The copies
// have children with the same names, so a part has to be looked up under its pip through PipPart
// and not by name in the whole world.
constexpr const char* kPipTemplate = R"({"id": 1, "name": "Pip", "components": [
   {"type": "MoralityJobPip", "m_isLvlComplete": false, "m_icon": {"ref": 2, "component": "Image"},
    "m_defaultIcon": {"ref": 3, "component": "Image"}, "m_highlight": {"ref": 4, "component": "Image"}}],
 "children": [{"id": 2, "name": "Icon", "components": [{"type": "Image", "enabled": false}]},
              {"id": 3, "name": "Placeholder", "components": [{"type": "Image"}]},
              {"id": 4, "name": "Highlight", "components": [{"type": "Image"}]}]})";

// An exact binary fraction, so frame times add up without rounding: eight frames are exactly the
// slide's 0.25 s.
constexpr double kDt = 1.0 / 32.0;

class MoralityBarTest : public MeterTestSupport::MeterFixture {
protected:
    // The template has to be written before the scene is loaded, since the scene refers to it by
    // name. The one step lets the components start.
    void LoadBar() {
        WriteResource("Pip", kPipTemplate);
        ASSERT_NE(LoadSceneJson(kBarScene), nullptr);
        Step(1, kDt);
    }
    Engine::RectTransform& Cursor() { return *Find("Cursor")->GetComponent<Engine::RectTransform>(); }
    // The Image of `part` ("Icon", "Placeholder", "Highlight") of a pip.
    Engine::Image& PipPart(const char* pip, const char* part) {
        for (Engine::Transform* child : Find(pip)->GetTransform().Children()) {
            if (child->GetGameObject().Name() == part) return *child->GetGameObject().GetComponent<Engine::Image>();
        }
        // A reference must be returned even when the part is missing. The failure is recorded and
        // the mark's image stands in, so the test ends with a message and not with a null
        // dereference.
        ADD_FAILURE() << pip << " has no " << part;
        return *Find("Mark")->GetComponent<Engine::Image>();
    }
};

TEST_F(MoralityBarTest, TheCursorSlidesToEachNewMoralityAndAChangedTargetReplacesTheSlide) {
    SetCurrentJob("Jobs.Baby");
    LoadBar();
    EXPECT_FLOAT_EQ(Cursor().AnchoredPosition().x, 0.0f);

    // The target is the morality times half the bar's width: 0.5 * 400 = 200 units.
    GameplayEvents::SendMoralityChangedEvent(0.5f, 0.5f);
    Step(4, kDt);  // 0.125 s of 0.25 s, eased in: well short of the middle of the way
    const float partWay = Cursor().AnchoredPosition().x;
    EXPECT_GT(partWay, 0.0f);
    EXPECT_LT(partWay, 100.0f);
    // Together with the four frames above this is more than 0.4 s, well beyond the slide's 0.25 s,
    // so the cursor must rest exactly on its target.
    StepSeconds(0.3, kDt);
    EXPECT_FLOAT_EQ(Cursor().AnchoredPosition().x, 200.0f);
    EXPECT_FLOAT_EQ(Cursor().AnchoredPosition().y, 30.0f) << "only x moves";

    // Mid-slide a new target: the old slide stops, the cursor ends at the new one.
    GameplayEvents::SendMoralityChangedEvent(-0.2f, 1.0f);
    // Two frames are 0.0625 s, a quarter of the slide towards 400, so the next event arrives while
    // the cursor is still moving.
    Step(2, kDt);
    // The change and the result differ on purpose. The result, -0.5, leads to -200 units; a bar
    // that used the change of -1.5 would aim for -600, beyond its own end.
    GameplayEvents::SendMoralityChangedEvent(-1.5f, -0.5f);
    StepSeconds(0.5, kDt);
    EXPECT_FLOAT_EQ(Cursor().AnchoredPosition().x, -200.0f);
    // Checked apart from the position, because a replaced slide that was left running would show
    // here.
    EXPECT_FALSE(Find("Bar")->GetComponent<MoralityMeter>()->IsSliding());
}

TEST_F(MoralityBarTest, AThreeWayJobShowsTheMiddleMarkAndTheMetJobs) {
    SetCurrentJob("Jobs.Baby");
    SetEncountered({"Jobs.Doctor"});
    LoadBar();
    EXPECT_TRUE(Find("Mark")->GetComponent<Engine::Image>()->Enabled());
    // The Doctor is Baby's first link, which belongs to the good side. Having been met, the job
    // replaces the placeholder with its icon, although the icon is authored disabled.
    EXPECT_TRUE(PipPart("GoodPip", "Icon").Enabled());
    EXPECT_EQ(PipPart("GoodPip", "Icon").Sprite(), "Icons/Jobs.Doctor");
    EXPECT_FALSE(PipPart("GoodPip", "Placeholder").Enabled());
    // Created in the middle: the neutral pip is highlighted.
    EXPECT_TRUE(PipPart("NeutralPip", "Highlight").Enabled());
    EXPECT_FALSE(PipPart("GoodPip", "Highlight").Enabled());

    // 0.4 is above 1/3, so the highlight moves to the good pip. No frame is stepped, so it has to
    // change inside the event call.
    GameplayEvents::SendMoralityChangedEvent(0.4f, 0.4f);
    EXPECT_TRUE(PipPart("GoodPip", "Highlight").Enabled());
    EXPECT_FALSE(PipPart("NeutralPip", "Highlight").Enabled());
}

TEST_F(MoralityBarTest, ATwoWayJobHasNoMiddleAndAnUnmetJobKeepsItsPlaceholder) {
    // The Artist leads to the Painter (met) or the Thief (never met).
    SetCurrentJob("Jobs.Artist");
    SetEncountered({"Jobs.Painter"});
    LoadBar();
    // The mark is not authored disabled, so the bar itself has to hide it when the job's middle
    // link is empty.
    EXPECT_FALSE(Find("Mark")->GetComponent<Engine::Image>()->Enabled());
    EXPECT_FALSE(PipPart("NeutralPip", "Icon").Enabled());
    EXPECT_FALSE(PipPart("NeutralPip", "Placeholder").Enabled());
    EXPECT_TRUE(PipPart("GoodPip", "Icon").Enabled());

    // Exactly 0 on a two-way job points to the evil side.
    GameplayEvents::SendMoralityChangedEvent(0.0f, 0.0f);
    // The highlight does not depend on whether the job was met: the Thief's pip is lit and still
    // shows its placeholder.
    EXPECT_TRUE(PipPart("BadPip", "Highlight").Enabled());
    EXPECT_FALSE(PipPart("BadPip", "Icon").Enabled());
    EXPECT_TRUE(PipPart("BadPip", "Placeholder").Enabled());
}

TEST(MoralityJobPipRules, TheSideIsTheLinkTheStageEndWouldTake) {
    struct Case {
        float morality;
        int paths;
        // Empty when the number of paths is neither two nor three, as in the rows with 1 and 4.
        std::optional<MoralityType> side;
    };
    const float third = 1.0f / 3.0f;
    const Case cases[] = {
        {-third, 3, MoralityType::NEGATIVE},
        // [-1/3, -0.33) and (0.33, 1/3] pick the neutral job: the pip lights it too.
        {-0.33f, 3, MoralityType::NEUTRAL},
        {0.33f, 3, MoralityType::NEUTRAL},
        {third, 3, MoralityType::NEUTRAL},
        {0.3334f, 3, MoralityType::POSITIVE},
        {0.0f, 2, MoralityType::NEGATIVE},
        {0.001f, 2, MoralityType::POSITIVE},
        {0.5f, 1, std::nullopt},
        {0.5f, 4, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoralityJobPip::SideForMorality(c.morality, c.paths), c.side) << c.morality << ", " << c.paths;
    }
    // Across the whole range the lit side is the link job progression chooses.
    for (int paths : {2, 3}) {
        // Link indexes from the least moral to the most moral: 2 is the evil side, 1 the neutral
        // one and 0 the good one. A two-way job leaves out the middle link.
        const std::vector<std::int32_t> order =
            paths == 3 ? std::vector<std::int32_t>{2, 1, 0} : std::vector<std::int32_t>{2, 0};
        // 2001 values from -1 to 1 in steps of 0.001. Each is computed from the integer, so no
        // rounding error builds up along the way.
        for (int step = -1000; step <= 1000; ++step) {
            const float morality = static_cast<float>(step) / 1000.0f;
            const std::optional<MoralityType> side = MoralityJobPip::SideForMorality(morality, paths);
            ASSERT_TRUE(side.has_value());
            // The cast relies on MoralityType having the link indexes as its values: POSITIVE 0,
            // NEUTRAL 1, NEGATIVE 2. Renumbering the enum would break this match. The choice can
            // be dereferenced because the order is not empty.
            EXPECT_EQ(static_cast<std::int32_t>(*side), *ZBGameplay::PlayerMorality::ChooseConnection(morality, order))
                << morality << ", " << paths;
        }
    }
}

}  // namespace
