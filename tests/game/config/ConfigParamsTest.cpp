#include <gtest/gtest.h>

#include "engine/scene/LayerMask.h"
#include "game/config/ConfigParams.h"
#include "game/config/ConfigRegistration.h"
#include "game/config/Layers.h"
#include "tests/support/WorldFixture.h"

namespace {

using ZBGameplay::ConfigParams;
using ZBGameplay::StageType;

class ConfigParamsTest : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        ZBGameplay::RegisterConfigTypes();
        ConfigParams::SetInstance(nullptr);
    }
    void TearDown() override { ConfigParams::SetInstance(nullptr); }
};

TEST_F(ConfigParamsTest, FoundUnderConfigsWhenNotAtTheTypeName) {
    WriteResource("Configs/ConfigParams", R"({"gameplayCamLookDist": 12, "lifeCycleFlow": ["BABY", "PENSIONER"]})");
    ConfigParams* config = ConfigParams::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_FLOAT_EQ(config->gameplayCamLookDist, 12.0f);
    EXPECT_EQ(config->StagesPerLifeCycle(), 2);
    EXPECT_EQ(ConfigParams::Instance(), config);  // loaded once
}

TEST_F(ConfigParamsTest, DefaultsFillWhatTheAssetLeavesOut) {
    WriteResource("ConfigParams", R"({"playerSettings": {"movementSpeed": 6}})");
    const ConfigParams* config = ConfigParams::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_FLOAT_EQ(config->playerSettings.movementSpeed, 6.0f);
    EXPECT_FLOAT_EQ(config->playerSettings.minMovementSpeed, 8.0f);
    EXPECT_EQ(config->initialJob(), "Jobs.Baby");
    EXPECT_FLOAT_EQ(config->hellAnimThreshold, -0.5f);
    EXPECT_FLOAT_EQ(config->moralityBar.cursorLerpDuration, 0.35f);
    EXPECT_EQ(config->collectibleConfig().collectablesStageLimiter, 3);
    EXPECT_EQ(config->StagesPerLifeCycle(), 0);  // an empty life cycle
}

TEST_F(ConfigParamsTest, NoAssetAnswersNull) {
    EXPECT_EQ(ConfigParams::Instance(), nullptr);
}

TEST(ConfigContent, TheAuthoredLifeCycleRunsBabyToPensioner) {
    ZBGameplay::RegisterConfigTypes();
    ConfigParams::SetInstance(nullptr);
    TestSupport::TestWorld world(TestSupport::SourceDir() / "content", 0);
    const ConfigParams* config = ConfigParams::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->lifeCycleFlow, (std::vector<StageType>{StageType::BABY, StageType::CHILD, StageType::TEEN,
                                                             StageType::ADULT, StageType::PENSIONER}));
    ConfigParams::SetInstance(nullptr);
}

TEST(StageType, PositionIsTheBitsLogarithm) {
    const std::pair<StageType, int> cases[] = {{StageType::BABY, 0},
                                               {StageType::CHILD, 1},
                                               {StageType::TEEN, 2},
                                               {StageType::ADULT, 3},
                                               {StageType::PENSIONER, 4}};
    for (const auto& [type, position] : cases) EXPECT_EQ(ZBGameplay::StagePosition(type), position);
    EXPECT_TRUE(ZBGameplay::Contains(StageType::BABY | StageType::TEEN, StageType::TEEN));
    EXPECT_FALSE(ZBGameplay::Contains(StageType::BABY | StageType::TEEN, StageType::ADULT));
}

TEST(Layers, TheGameLayersHaveNames) {
    ZBGameplay::Layers::Define();
    EXPECT_GE(Engine::LayerMask::NameToLayer(ZBGameplay::Layers::GATE), 0);
    EXPECT_NE(Engine::LayerMask::GetMask({ZBGameplay::Layers::GATE}), 0u);
    EXPECT_NE(Engine::LayerMask::NameToLayer(ZBGameplay::Layers::GATE),
              Engine::LayerMask::NameToLayer(ZBGameplay::Layers::CHARACTER));
}

}  // namespace
