// What a stage end leaves on disk: read back through a second store on the same file,
// which sees only what was committed, i.e. what a kill -9 at that moment would leave.
// The stage end hands one flush to the store's writer thread before anyone hears of
// it; that flush, once finished, holds the whole stage end.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/save/SaveDataManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/collectibles/CollectibleRegistration.h"
#include "game/config/Tags.h"
#include "game/events/GameplayEvents.h"
#include "game/jobs/JobTreeData.h"
#include "game/progress/BucketGameplay.h"
#include "game/progress/BucketGameplaySubmodule.h"
#include "game/progress/ProjectSaveDataInterface.h"
#include "tests/game/collectibles/CollectibleFixture.h"
#include "tests/game/jobs/JobTreeFixtures.h"
#include "tests/game/runner/RunnerFixture.h"
#include "tests/game/support/GameServices.h"
#include "tests/support/TempDir.h"

namespace {

using ZBGameplay::BucketGameplay;
using ZBGameplay::BucketGameplaySubmodule;
using ZBGameplay::GameplayEvents;
using ZBGameplay::StageType;
using Strings = std::vector<std::string>;

// What one reading of the file found. A level or stage of -1 means that the key was not stored,
// since ReadStored passes the same value as its fallback.
struct Stored {
    int level = -1;
    int stage = -1;
    std::string job;
    Strings history;
    Strings encountered;
    Strings lastLife;
    std::vector<float> morality;
};

// Listed first among the bases: the file outlives the store on it.
struct SaveFile {
    // Declared before `file`, whose initialiser uses it; members are initialised in the order of
    // their declaration.
    TestSupport::TempDir folder;
    std::filesystem::path file = folder / "preferences.db";
};

// One stage end, with the state saved before it and the progress expected after it. A null nextJob
// marks the last stage of a life, where no job follows and the history must stay as it was.
struct Case {
    const char* what;
    int stage;            // of the life, from 0
    Strings history;      // saved before the stage; its last job is the current one
    const char* nextJob;  // chosen at the finish by one good item (morality 0.0667)
    int levelAfter, stageAfter;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it a failure would show the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

// The order of the bases matters. The file path exists before GameServices opens the store on it,
// and the runner's world, built after the services, is destroyed before them.
class StageEndSave : public SaveFile,
                     public GameTestSupport::GameServices,
                     public RunnerTest::RunnerFixture,
                     public ::testing::WithParamInterface<Case> {
protected:
    StageEndSave() : GameServices(Engine::PreferenceStore::Open(file)) {
        ZBGameplay::RegisterCollectibleTypes();
        WriteResource("Prefabs/Item", CollectibleTest::ItemTemplate("Item"));
        Config().levelCompleteAnimDelay = 0.5f;
        Config().lifeCycleFlow = {StageType::BABY, StageType::CHILD, StageType::TEEN, StageType::ADULT,
                                  StageType::PENSIONER};
        // The RunnerFixture constructor has just set this instance to null, so the tree must be
        // set here, after it. Its destructor clears the instance again, which is why the
        // destructor below removes only the event handler.
        ZBGameplay::JobTreeData::SetInstance(std::make_shared<ZBGameplay::JobTreeData>(JobTreeTest::LifeTree()));
        GameplayEvents::StageComplete.Add(this, &StageEndSave::OnStageComplete);
    }
    ~StageEndSave() override { GameplayEvents::StageComplete.Remove(this, &StageEndSave::OnStageComplete); }

    // What a fresh start would find in the file now.
    Stored ReadStored() const {
        const std::unique_ptr<Engine::PreferenceStore> prefs = Engine::PreferenceStore::Open(file);
        ZBGameplay::ProjectSaveDataInterface buckets;
        ZBCore::SaveDataManager save(*prefs);
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions can only be used in
        // functions returning void.
        EXPECT_TRUE(save.Initialise(&buckets));
        Stored stored;
        stored.level = save.GetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL, "", -1);
        stored.stage = save.GetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_STAGE, "", -1);
        stored.job = save.GetString(BucketGameplay::CURRENT_JOB, "", "");
        stored.history = save.GetList<std::string>(BucketGameplay::JOB_HISTORY, "");
        stored.encountered = save.GetList<std::string>(BucketGameplay::JOBS_ENCOUNTERED, "");
        stored.lastLife = save.GetList<std::string>(BucketGameplay::TEMP_JOB_HISTORY, "");
        stored.morality = save.GetList<float>(BucketGameplay::MORALITY_CHANGES, "");
        return stored;
    }

    // The state a player reaches stage `c.stage` of level 2 with, on disk; the last
    // stage's morality record is still there.
    void SaveStateBefore(const Case& c) {
        m_save.SetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL, "", 2);
        m_save.SetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_STAGE, "", c.stage);
        m_save.SetString(BucketGameplay::CURRENT_JOB, "", c.history.back());
        m_save.SetList<std::string>(BucketGameplay::JOB_HISTORY, "", c.history);
        // The job a life begins with is not counted as encountered, so the list is the history
        // without its first entry. For the baby case it is empty. The history must hold at least
        // one job, here and for back() above.
        m_save.SetList<std::string>(BucketGameplay::JOBS_ENCOUNTERED, "",
                                    Strings(c.history.begin() + 1, c.history.end()));
        // An old record with values unlike the coming one: if the stage end kept it or appended to
        // it, the comparison with this stage's single value would fail.
        m_save.SetList<float>(BucketGameplay::MORALITY_CHANGES, "", {0.9f, -0.4f});
        ASSERT_TRUE(m_save.Save());
    }

    // One good item on the way to the finish.
    void PlaceStage() {
        Engine::GameObject& slot = Create("Slot");
        slot.SetTag(ZBGameplay::Tags::GOOD_COLLECTIBLE);
        slot.GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
        // The tag sits on the slot and the item is its child, at z 2. The finish's near face is at
        // 4.75, so the item is collected first and its morality can decide the next job.
        GetWorld().Instantiate(GetWorld().Content().LoadTemplate("Prefabs/Item"), &slot.GetTransform());
        Engine::GameObject& finish = Create("Finish");
        finish.SetTag(ZBGameplay::Tags::FINISH);
        finish.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
        auto& box = finish.AddComponent<Engine::BoxCollider>();
        box.SetSize({8.0f, 3.0f, 0.5f});
        box.SetIsTrigger(true);
    }

    void OnStageComplete() {
        // The order counts here. The number of flushes is taken as the event arrives, then the
        // wait lets the writer thread finish what it was handed, and only then is the file read.
        // Without the wait the reading could miss a flush still under way.
        m_flushAtStageComplete = m_prefs->FlushesHandedOver();
        m_prefs->WaitForWrites();
        m_atStageComplete.push_back(ReadStored());
    }
    std::uint64_t m_flushAtStageComplete = 0;

    std::vector<Stored> m_atStageComplete;
};

TEST_P(StageEndSave, TheStageEndIsOneWholeFlushHandedOverBeforeAnyoneHearsOfIt) {
    const Case& c = GetParam();
    SaveStateBefore(c);
    PlaceStage();
    auto& runner = SpawnRunner();
    ASSERT_EQ(runner.Jobs().CurrentJobId(), c.history.back());
    // Taken after the save of the starting state and after the spawn, so that the difference at
    // the finish covers the run alone.
    const std::uint64_t flushesBefore = m_prefs->FlushesHandedOver();
    StartRun();
    // At most 240 frames, 4 seconds at 60 frames a second, so a runner that never arrives fails
    // the next assertion and does not hang the test.
    for (int frame = 0; frame < 240 && m_atStageComplete.empty(); ++frame) Step(1);
    ASSERT_EQ(m_atStageComplete.size(), 1u) << "the runner reached the finish";
    EXPECT_EQ(m_flushAtStageComplete, flushesBefore + 1) << "one flush for the whole stage end";
    const float morality = runner.morality();
    ASSERT_GT(morality, 0.0f) << "the item was collected";

    // The history expected on disk. The baby case gives Jobs.Baby, Jobs.Kid; the pensioner case
    // has no next job and keeps its five.
    const Strings lived = c.nextJob ? [&] {
        Strings history = c.history;
        history.push_back(c.nextJob);
        return history;
    }()
                                    : c.history;
    const Stored& stored = m_atStageComplete[0];
    EXPECT_EQ(stored.level, c.levelAfter);
    EXPECT_EQ(stored.stage, c.stageAfter);
    EXPECT_EQ(stored.job, lived.back());
    EXPECT_EQ(stored.history, lived);
    EXPECT_EQ(stored.encountered, Strings(lived.begin() + 1, lived.end()));
    // An exact comparison, so the value has to come back from the file without rounding, and as
    // the list's only entry.
    EXPECT_EQ(stored.morality, std::vector<float>{morality}) << "this stage's record, not the last one's";

    // The life's end then resets the jobs in a save of its own.
    GameplayEvents::SendMoralityBarAnimFinishedEvent();
    // One second outlasts the 0.5 s delay, and the bar has been reported finished, so whatever the
    // reveal or the life's end saves has been handed over before the wait below.
    StepSeconds(1.0);
    m_prefs->WaitForWrites();
    const Stored after = ReadStored();
    EXPECT_EQ(after.level, c.levelAfter);
    EXPECT_EQ(after.stage, c.stageAfter);
    if (c.nextJob) {
        EXPECT_EQ(after.history, lived);
    } else {
        // After the last stage the new life starts over with the first job alone, while the
        // finished life's full history is kept in the list read as lastLife. Level and stage were
        // already advanced at the stage end and must not move a second time.
        EXPECT_EQ(after.job, "Jobs.Baby");
        EXPECT_EQ(after.history, Strings{"Jobs.Baby"});
        EXPECT_EQ(after.lastLife, lived);
    }
}

// With five stages in the flow, stage 0 leads to 1 and stage 3 to 4, both within level 2. Stage 4
// is the last, so the stage wraps to 0 and the level rises to 3.
INSTANTIATE_TEST_SUITE_P(
    Stages, StageEndSave,
    ::testing::Values(Case{"baby", 0, {"Jobs.Baby"}, "Jobs.Kid", 2, 1},
                      Case{"adult", 3, {"Jobs.Baby", "Jobs.Kid", "Jobs.Teen", "Jobs.Adult"}, "Jobs.Retiree", 2, 4},
                      Case{"pensioner, the job in the last layer",
                           4,
                           {"Jobs.Baby", "Jobs.Kid", "Jobs.Teen", "Jobs.Adult", "Jobs.Retiree"},
                           nullptr,
                           3,
                           0}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // Test names may hold only letters, digits and underscores, so the text is cut at its
        // first comma: "pensioner, the job in the last layer" becomes "Pensioner". Without a
        // comma, find returns npos and the whole text is kept, so it must then be a single word.
        // The cast to unsigned char is needed because toupper is undefined for negative values.
        std::string name = info.param.what;
        name = name.substr(0, name.find(','));
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        return name;
    });

}  // namespace
