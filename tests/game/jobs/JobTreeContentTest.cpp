// The authored job tree and its character models, as the game loads them.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimationRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistration.h"
#include "game/config/ConfigParams.h"
#include "game/jobs/JobRegistration.h"
#include "game/jobs/JobTreeData.h"
#include "game/runner/PensionerCharacter.h"
#include "game/runner/RunnerRegistration.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

using ZBGameplay::JobNode;
using ZBGameplay::JobTreeData;

class JobTreeContentTest : public ::testing::Test {
protected:
    JobTreeContentTest() {
        ZBGameplay::RegisterJobTypes();
        ZBGameplay::RegisterRunnerTypes();
        Engine::RegisterRenderTypes();
        Engine::RegisterAnimationTypes();
        JobTreeData::SetInstance(nullptr);
    }
    ~JobTreeContentTest() override { JobTreeData::SetInstance(nullptr); }

    Engine::LogCapture m_log;
    TestSupport::TestWorld m_world{TestSupport::SourceDir() / "content", 1};
};

TEST_F(JobTreeContentTest, EveryStageHasItsJobsAndEveryJobLinksThreeWaysIntoTheNext) {
    const JobTreeData* tree = JobTreeData::Instance();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->numNodeLayers(), 5);
    const std::vector<std::size_t> atLeast = {1, 3, 6, 9, 9};
    const std::vector<std::string> names = {"BABY", "CHILD", "TEEN", "ADULT", "PENSIONER"};
    int layer = -1;
    int node = -1;
    ASSERT_NE(tree->FindNodeById(ZBGameplay::ConfigParams{}.initialJob(), layer, node), nullptr);
    EXPECT_EQ(layer, 0);

    std::set<std::string> ids;
    for (std::size_t l = 0; l < 5; ++l) {
        const auto& nodes = tree->m_layers[l].nodes;
        EXPECT_EQ(tree->m_layers[l].name, names[l]);
        EXPECT_GE(nodes.size(), atLeast[l]) << names[l];
        for (const JobNode& job : nodes) {
            SCOPED_TRACE(job.ID());
            EXPECT_TRUE(job.ID().starts_with("Jobs.")) << "ids are localisation keys";
            EXPECT_TRUE(ids.insert(job.ID()).second) << "ids are unique in the tree";
            EXPECT_FALSE(tree->GetRouteToJobNode(job.ID()).empty()) << "every job can be reached";
            if (l == 4) {
                EXPECT_EQ(job.BranchCount(), 0);
                continue;
            }
            EXPECT_EQ(job.BranchCount(), 3);
            for (const std::string& link : job.connections) {
                int linkLayer = -1;
                int linkNode = -1;
                EXPECT_NE(tree->FindNodeById(link, linkLayer, linkNode), nullptr) << link;
                EXPECT_EQ(linkLayer, static_cast<int>(l) + 1) << link;
            }
        }
    }
    EXPECT_EQ(m_log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(JobTreeContentTest, EveryJobHasItsOwnModelAndIcon) {
    const JobTreeData* tree = JobTreeData::Instance();
    ASSERT_NE(tree, nullptr);
    Engine::World& world = m_world.GetWorld();
    std::set<std::vector<std::string>> looks;
    for (std::size_t l = 0; l < tree->m_layers.size(); ++l) {
        for (const JobNode& job : tree->m_layers[l].nodes) {
            SCOPED_TRACE(job.ID());
            EXPECT_TRUE(world.Content().ResourceExists(job.sprite)) << job.sprite;
            ASSERT_TRUE(job.characterModel.Valid());
            Engine::GameObject* model = world.Instantiate(job.characterModel);
            ASSERT_NE(model, nullptr);
            EXPECT_NE(model->GetComponentInChildren<Engine::Animator>(true), nullptr);
            const auto* pensioner = model->GetComponentInChildren<ZBGameplay::PensionerCharacter>(true);
            EXPECT_EQ(pensioner != nullptr, l == 4) << "pensioner models, and only they, say their side";

            // The look: every part with its colour; no two jobs look the same.
            std::vector<std::string> parts;
            for (const Engine::MeshRenderer* renderer : model->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
                const Engine::Color& colour = renderer->DrawnMaterial(0).GetColor();
                parts.push_back(renderer->Name() + " " + std::to_string(colour.r) + "," + std::to_string(colour.g) +
                                "," + std::to_string(colour.b));
            }
            parts.push_back(std::to_string(l));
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
    for (const JobNode& job : tree->m_layers.back().nodes) {
        Engine::GameObject* model = m_world.GetWorld().Instantiate(job.characterModel);
        ASSERT_NE(model, nullptr);
        if (const auto* pensioner = model->GetComponentInChildren<ZBGameplay::PensionerCharacter>(true)) {
            sides.insert(pensioner->IsHellSide());
        }
    }
    EXPECT_EQ(sides, (std::set<bool>{false, true}));
}

}  // namespace
