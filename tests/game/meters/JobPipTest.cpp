// The life-cycle strip: one pip per stage, showing the job held in that stage.

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/config/ConfigParams.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/LevelManager.h"
#include "game/meters/JobPip.h"
#include "game/progress/BucketGameplay.h"
#include "tests/game/meters/MeterFixture.h"

namespace {

using namespace ZBGameplay;

// Three pips (baby, child, teen), each an icon over a "?" slot and a highlight.
constexpr const char* kStrip = R"({"objects": [
  {"id": 1, "name": "PipBaby", "components": [{"type": "JobPip", "m_pipStageType": "BABY",
     "m_icon": {"ref": 2, "component": "Image"}, "m_highlight": {"ref": 3, "component": "Image"}}],
   "children": [{"id": 2, "name": "BabyIcon", "components": [{"type": "Image", "enabled": false}]},
                {"id": 3, "name": "BabyHighlight", "components": [{"type": "Image"}]}]},
  {"id": 4, "name": "PipChild", "components": [{"type": "JobPip", "m_pipStageType": "CHILD",
     "m_icon": {"ref": 5, "component": "Image"}, "m_highlight": {"ref": 6, "component": "Image"}}],
   "children": [{"id": 5, "name": "ChildIcon", "components": [{"type": "Image", "enabled": false}]},
                {"id": 6, "name": "ChildHighlight", "components": [{"type": "Image"}]}]},
  {"id": 7, "name": "PipTeen", "components": [{"type": "JobPip", "m_pipStageType": "TEEN",
     "m_icon": {"ref": 8, "component": "Image"}, "m_highlight": {"ref": 9, "component": "Image"}}],
   "children": [{"id": 8, "name": "TeenIcon", "components": [{"type": "Image", "enabled": false}]},
                {"id": 9, "name": "TeenHighlight", "components": [{"type": "Image"}]}]}]})";

// A fresh ConfigParams is installed for each test and removed afterwards, so a life-cycle flow set
// by one test does not reach the next.
class JobPipTest : public MeterTestSupport::MeterFixture {
protected:
    JobPipTest() { ConfigParams::SetInstance(std::make_shared<ConfigParams>()); }
    ~JobPipTest() override { ConfigParams::SetInstance(nullptr); }

    static void SetHistory(const std::vector<std::string>& ids) {
        ZBCore::Zemble::SetList<std::string>(std::string(BucketGameplay::JOB_HISTORY), ids);
    }
    // The save data has to be written before this call, because the pips take up their state
    // during the one step. A failed ASSERT_NE leaves only this helper, not the test that called
    // it.
    void LoadStrip() {
        ASSERT_NE(LoadSceneJson(kStrip), nullptr);
        Step(1);
    }
    // Neither the object nor its component is checked for null, so the name must be one from the
    // strip that carries an Image.
    Engine::Image& Image(const char* name) { return *Find(name)->GetComponent<Engine::Image>(); }
};

TEST_F(JobPipTest, EachStageShowsItsJobAndStagesNotReachedKeepTheirSlot) {
    // The position in the history picks the stage: entry 0 goes to the BABY pip, entry 1 to the
    // CHILD pip, and the TEEN pip finds no entry.
    SetHistory({"Jobs.Baby", "Jobs.Artist"});
    LoadStrip();
    EXPECT_TRUE(Image("BabyIcon").Enabled());
    EXPECT_EQ(Image("BabyIcon").Sprite(), "Icons/Jobs.Baby");
    EXPECT_TRUE(Image("ChildIcon").Enabled());
    EXPECT_EQ(Image("ChildIcon").Sprite(), "Icons/Jobs.Artist");
    EXPECT_EQ(Find("PipChild")->GetComponent<JobPip>()->JobNodeId(), "Jobs.Artist");
    EXPECT_FALSE(Image("TeenIcon").Enabled()) << "the teen stage is not reached: its \"?\" slot shows";

    // The next stage is generated with a longer history: the pips follow.
    SetHistory({"Jobs.Baby", "Jobs.Artist", "Jobs.Painter"});
    // No frame is stepped after the event, so the pips have to refresh inside the call itself.
    GameplayEvents::SendLevelGeneratedEvent();
    EXPECT_TRUE(Image("TeenIcon").Enabled());
    EXPECT_EQ(Image("TeenIcon").Sprite(), "Icons/Jobs.Painter");
}

TEST_F(JobPipTest, AJobNoLongerInTheTreeShowsNoIcon) {
    // A history saved under an older tree.
    SetHistory({"Jobs.Baby", "Jobs.PaperBoy"});
    // "Jobs.PaperBoy" is not in the fixture's tree, so there is no node to take a sprite from and
    // the child pip reports an empty job id. "Jobs.Baby" is still known, so one stale entry does
    // not blank the rest of the strip.
    LoadStrip();
    EXPECT_TRUE(Image("BabyIcon").Enabled());
    EXPECT_FALSE(Image("ChildIcon").Enabled());
    EXPECT_TRUE(Find("PipChild")->GetComponent<JobPip>()->JobNodeId().empty());
}

TEST_F(JobPipTest, TheStageBeingPlayedIsHighlighted) {
    // The flow turns the stage number into a stage type, here 0 into BABY. It is set before the
    // level manager and the pips exist, so both start with it in place.
    ConfigParams::Instance()->lifeCycleFlow = {StageType::BABY, StageType::CHILD, StageType::TEEN};
    Create("LevelManager").AddComponent<LevelManager>();
    LoadStrip();
    // No progress manager: stage 0, the baby.
    EXPECT_TRUE(Image("BabyHighlight").Enabled());
    // The strip does not author the highlights as disabled, so a dark one shows that its pip
    // switched it off.
    EXPECT_FALSE(Image("ChildHighlight").Enabled());
    EXPECT_FALSE(Image("TeenHighlight").Enabled());
}

}  // namespace
