// The authored job tree and its character models, as the game loads them.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/registry/Zemble.h"
#include "engine/animation/AnimationRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistration.h"
#include "game/config/ConfigParams.h"
#include "game/jobs/JobRegistration.h"
#include "game/jobs/JobTreeData.h"
#include "game/morality/PlayerMorality.h"
#include "game/progress/BucketGameplay.h"
#include "game/runner/PensionerCharacter.h"
#include "game/runner/RunnerRegistration.h"
#include "tests/game/support/GameServices.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

using ZBGameplay::JobNode;
using ZBGameplay::JobTreeData;

// Each test starts with no cached tree: the constructor clears the shared instance, and the first
// JobTreeData::Instance() call in the test body must then supply one. The members are built before
// the constructor body runs, so the world already exists when the types are registered and the
// instance is reset.
class JobTreeContentTest : public ::testing::Test {
protected:
    JobTreeContentTest() {
        ZBGameplay::RegisterJobTypes();
        ZBGameplay::RegisterRunnerTypes();
        Engine::RegisterRenderTypes();
        Engine::RegisterAnimationTypes();
        JobTreeData::SetInstance(nullptr);
    }
    // The body runs before m_world and m_log are destroyed, so the shared tree is dropped while
    // the world still exists and no later test inherits it.
    ~JobTreeContentTest() override { JobTreeData::SetInstance(nullptr); }

    // Declared before m_world so that it is built first and destroyed last. Errors logged while
    // the world is being set up therefore count in the tests that expect none.
    Engine::LogCapture m_log;
    TestSupport::TestWorld m_world{TestSupport::SourceDir() / "content", 1};
};

// The jobs the game's texts name ("Jobs.*" localisation keys), by life stage.
const std::vector<std::vector<std::string>> kShippedJobs = {
    {"Jobs.Baby"},
    {"Jobs.SmartKid", "Jobs.BoringKid", "Jobs.TroubledKid"},
    {"Jobs.Nerd", "Jobs.YoungScientist", "Jobs.CollegeStudent", "Jobs.CollegeDropout", "Jobs.BasementLoser",
     "Jobs.Thug"},
    {"Jobs.Inventor", "Jobs.Doctor", "Jobs.PoliceOfficer", "Jobs.OfficeWorker", "Jobs.Barista", "Jobs.ScamArtist",
     "Jobs.Gangster", "Jobs.Parolee", "Jobs.Psychopath"},
    {"Jobs.Philanthropist", "Jobs.Billionaire", "Jobs.HappyRetiree", "Jobs.BoringOldMan", "Jobs.CrazyOldMan",
     "Jobs.MafiaBoss", "Jobs.Prisoner", "Jobs.AsylumInmate"},
};

TEST_F(JobTreeContentTest, TheTreeHoldsExactlyTheNamedJobsEachLinkingThreeWaysIntoTheNextStage) {
    const JobTreeData* tree = JobTreeData::Instance();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->numNodeLayers(), 5);
    const std::vector<std::string> names = {"BABY", "CHILD", "TEEN", "ADULT", "PENSIONER"};
    int layer = -1;
    int node = -1;
    // The start job of a default ConfigParams must exist and sit in the first stage. The call
    // reports the position through layer and node; only the layer matters here.
    ASSERT_NE(tree->FindNodeById(ZBGameplay::ConfigParams{}.initialJob(), layer, node), nullptr);
    EXPECT_EQ(layer, 0);

    std::set<std::string> linkedTo;
    // The layer count asserted above makes indexing the tree, the names and kShippedJobs by 0 to 4
    // valid.
    for (std::size_t l = 0; l < 5; ++l) {
        const auto& nodes = tree->m_layers[l].nodes;
        EXPECT_EQ(tree->m_layers[l].name, names[l]);
        std::vector<std::string> ids;
        for (const JobNode& job : nodes) ids.push_back(job.ID());
        // Compared as vectors, so the order of the jobs within a stage counts as well as their
        // names.
        EXPECT_EQ(ids, kShippedJobs[l]) << names[l];
        for (const JobNode& job : nodes) {
            SCOPED_TRACE(job.ID());
            EXPECT_FALSE(tree->GetRouteToJobNode(job.ID()).empty()) << "every job can be reached";
            // The last stage ends a life: its jobs must have no links, and the link checks below
            // are skipped for them.
            if (l == 4) {
                EXPECT_EQ(job.BranchCount(), 0);
                continue;
            }
            EXPECT_EQ(job.BranchCount(), 3);
            // BranchCount() counts filled links, not different ones. Links to A, B and A would
            // give 3 there but only 2 in this set.
            std::set<std::string> distinct(job.connections.begin(), job.connections.end());
            EXPECT_EQ(distinct.size(), 3u) << "the moral, neutral and immoral lives lead apart";
            for (const std::string& link : job.connections) {
                int linkLayer = -1;
                int linkNode = -1;
                EXPECT_NE(tree->FindNodeById(link, linkLayer, linkNode), nullptr) << link;
                // A link may neither skip a stage nor stay in its own: from layer 1 it must land
                // in layer 2. An id that isn't found leaves -1 here and fails as well.
                EXPECT_EQ(linkLayer, static_cast<int>(l) + 1) << link;
                linkedTo.insert(link);
            }
        }
    }
    // Stages two to five hold 3 + 6 + 9 + 8 = 26 jobs. The checks above force every link one layer
    // down, so the baby in layer 0 can't be in the set, and a smaller number means some job has no
    // parent.
    EXPECT_EQ(linkedTo.size(), 26u) << "every job but the baby is some job's next step";
    EXPECT_EQ(m_log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(JobTreeContentTest, TheLinksTellALife) {
    // A few links a player would expect, moral first (0), then neutral (1), immoral (2).
    const JobTreeData* tree = JobTreeData::Instance();
    ASSERT_NE(tree, nullptr);
    struct Link {
        const char* from;
        int index;
        const char* to;
    };
    for (const Link& link :
         {Link{"Jobs.SmartKid", 0, "Jobs.YoungScientist"}, Link{"Jobs.TroubledKid", 2, "Jobs.Thug"},
          Link{"Jobs.YoungScientist", 0, "Jobs.Inventor"}, Link{"Jobs.Thug", 2, "Jobs.Gangster"},
          Link{"Jobs.Gangster", 2, "Jobs.MafiaBoss"}, Link{"Jobs.Psychopath", 2, "Jobs.AsylumInmate"},
          Link{"Jobs.Doctor", 0, "Jobs.Philanthropist"}}) {
        const JobNode* from = tree->FindNodeById(link.from);
        // Asserted because the next line dereferences the node; a renamed job stops the test here
        // with its id.
        ASSERT_NE(from, nullptr) << link.from;
        EXPECT_EQ(from->Connection(link.index), link.to) << link.from;
    }
}

TEST_F(JobTreeContentTest, EveryJobHasItsOwnModelAndIcon) {
    const JobTreeData* tree = JobTreeData::Instance();
    ASSERT_NE(tree, nullptr);
    Engine::World& world = m_world.GetWorld();
    // Collects the looks of all stages, so each job is compared with every job before it.
    std::set<std::vector<std::string>> looks;
    for (std::size_t l = 0; l < tree->m_layers.size(); ++l) {
        for (const JobNode& job : tree->m_layers[l].nodes) {
            SCOPED_TRACE(job.ID());
            EXPECT_TRUE(world.Content().ResourceExists(job.sprite)) << job.sprite;
            // An unset model ends the test before Instantiate() is called with it.
            ASSERT_TRUE(job.characterModel.Valid());
            Engine::GameObject* model = world.Instantiate(job.characterModel);
            ASSERT_NE(model, nullptr);
            EXPECT_NE(model->GetComponentInChildren<Engine::Animator>(true), nullptr);
            const auto* pensioner = model->GetComponentInChildren<ZBGameplay::PensionerCharacter>(true);
            // Checks both directions at once: a pensioner model without the component fails, and
            // so does a younger job's model that has it.
            EXPECT_EQ(pensioner != nullptr, l == 4) << "pensioner models, and only they, say their side";

            // The look: every part with its colour; no two jobs look the same.
            std::vector<std::string> parts;
            for (const Engine::MeshRenderer* renderer : model->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
                // Only the first material's red, green and blue enter the look. Parts that differ
                // just in alpha or in a further material count as equal.
                const Engine::Color& colour = renderer->DrawnMaterial(0).GetColor();
                parts.push_back(renderer->Name() + " " + std::to_string(colour.r) + "," + std::to_string(colour.g) +
                                "," + std::to_string(colour.b));
            }
            // The stage is part of the look, so two jobs clash only when they share the stage as
            // well as the parts, their order and their colours. The same figure may appear in two
            // different stages.
            parts.push_back(std::to_string(l));
            // The stage entry added above counts too, so 6 entries mean at least 5 renderers.
            EXPECT_GE(parts.size(), 6u) << "legs, body, arms, head and a tool at least";
            EXPECT_TRUE(looks.insert(parts).second);
        }
    }
    EXPECT_EQ(m_log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(JobTreeContentTest, BothSidesOfTheAfterlifeHavePensioners) {
    const JobTreeData* tree = JobTreeData::Instance();
    ASSERT_NE(tree, nullptr);
    std::set<bool> sides;
    // The pensioners are the last layer of the tree.
    for (const JobNode& job : tree->m_layers.back().nodes) {
        Engine::GameObject* model = m_world.GetWorld().Instantiate(job.characterModel);
        ASSERT_NE(model, nullptr);
        // A model without the component adds no side here; EveryJobHasItsOwnModelAndIcon is the
        // test that reports it.
        if (const auto* pensioner = model->GetComponentInChildren<ZBGameplay::PensionerCharacter>(true)) {
            sides.insert(pensioner->IsHellSide());
        }
    }
    // The set holds at most one entry per side, so equality needs at least one pensioner on each,
    // however many there are.
    EXPECT_EQ(sides, (std::set<bool>{false, true}));
}

// A player who saved mid-life under an older tree ("Jobs.PaperBoy" and friends are gone).
class OldSaveOnTheShippedTree : public GameTestSupport::GameServices, public JobTreeContentTest {};

TEST_F(OldSaveOnTheShippedTree, AHistoryOfJobsNoLongerInTheTreeStartsANewLifeAtTheBaby) {
    using ZBGameplay::BucketGameplay;
    // The save has to be in place before SetupCurrentJob() reads it. The current job is also the
    // last history entry, as in a life that had reached its third stage.
    ZBCore::Zemble::SetString(std::string(BucketGameplay::CURRENT_JOB), "Jobs.Lifeguard");
    ZBCore::Zemble::SetList<std::string>(std::string(BucketGameplay::JOB_HISTORY),
                                         {"Jobs.Baby", "Jobs.PaperBoy", "Jobs.Lifeguard"});
    ZBGameplay::PlayerMorality runner;
    const JobNode* job = runner.SetupCurrentJob();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->ID(), "Jobs.Baby");
    EXPECT_TRUE(job->characterModel.Valid());
    // The lost job must be reported by name, which is why this test, unlike the others on the
    // shipped tree, expects an error in the log.
    EXPECT_TRUE(m_log.Contains(Engine::LogLevel::Error, "Jobs.Lifeguard"));
    EXPECT_EQ(ZBCore::Zemble::GetString(std::string(BucketGameplay::CURRENT_JOB), ""), "Jobs.Baby");
    // The old history goes completely: it is reset to the baby alone, and Jobs.PaperBoy and
    // Jobs.Lifeguard don't linger in front of the new life.
    EXPECT_EQ(ZBCore::Zemble::GetList<std::string>(std::string(BucketGameplay::JOB_HISTORY)),
              std::vector<std::string>{"Jobs.Baby"});
    // The new life goes on through the shipped links.
    runner.SetMorality(1.0f);
    // Asserted first because NextJobNode() is read as the result of this step.
    ASSERT_TRUE(runner.TrySetNextJobNode());
    ASSERT_NE(runner.NextJobNode(), nullptr);
    EXPECT_EQ(runner.NextJobNode()->ID(), "Jobs.SmartKid");
}

}  // namespace
