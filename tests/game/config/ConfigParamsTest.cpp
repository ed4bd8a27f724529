/*
 * Checks how ConfigParams is found, read from its JSON asset and held as a single static instance.
 * Instance() loads on first use from the resources of the current world, and SetInstance(nullptr)
 * makes it forget what it holds, which the tests do before and after. Values the asset leaves out
 * or gives wrongly fall back to the defaults, with an error naming each wrong field, while a file
 * that cannot be parsed yields null. The last tests cover the authored asset, the StageType bits
 * and the layer names.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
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
        // The types are registered before anything is loaded, and the static instance is cleared
        // so that a config from an earlier test is not found in place of this test's asset.
        ZBGameplay::RegisterConfigTypes();
        ConfigParams::SetInstance(nullptr);
    }
    void TearDown() override {
        // The world goes first: if anything in its teardown asked for the config after the
        // clearing, a freshly loaded instance would be left for the next test.
        WorldFixture::TearDown();
        ConfigParams::SetInstance(nullptr);
    }
};

TEST_F(ConfigParamsTest, FoundUnderConfigsWhenNotAtTheTypeName) {
    WriteResource("Configs/ConfigParams", R"({"gameplayCamLookDist": 12, "lifeCycleFlow": ["BABY", "PENSIONER"]})");
    ConfigParams* config = ConfigParams::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_FLOAT_EQ(config->gameplayCamLookDist, 12.0f);
    EXPECT_EQ(config->StagesPerLifeCycle(), 2);
    // The same pointer comes back, so callers may compare or keep it until SetInstance replaces
    // it.
    EXPECT_EQ(ConfigParams::Instance(), config);  // loaded once
}

TEST_F(ConfigParamsTest, DefaultsFillWhatTheAssetLeavesOut) {
    WriteResource("ConfigParams", R"({"playerSettings": {"movementSpeed": 6}})");
    const ConfigParams* config = ConfigParams::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_FLOAT_EQ(config->playerSettings.movementSpeed, 6.0f);
    // The asset's speed of 6 is below this default minimum of 8 and both are kept: loading checks
    // each field by itself and does not adjust one to the other.
    EXPECT_FLOAT_EQ(config->playerSettings.minMovementSpeed, 8.0f);
    EXPECT_EQ(config->initialJob(), "Jobs.Baby");
    EXPECT_FLOAT_EQ(config->hellAnimThreshold, -0.5f);
    EXPECT_FLOAT_EQ(config->moralityBar.cursorLerpDuration, 0.35f);
    EXPECT_EQ(config->collectibleConfig().collectablesStageLimiter, 3);
    EXPECT_EQ(config->StagesPerLifeCycle(), 0);  // an empty life cycle
}

TEST_F(ConfigParamsTest, ValuesThatWouldStopTheGameAreNamedAndTheDefaultsUsed) {
    // The values are refused for different reasons. 1e39 is valid JSON but exceeds the largest
    // float, about 3.4e38. 1e30 and 1e20 fit a float but lie outside their field's range, as does
    // the lowest 32-bit integer. In the life cycle, 3 would be two stage bits at once and 0 none,
    // so neither is a single stage.
    WriteResource("ConfigParams", R"({
      "playerSettings": {"movementSpeed": 1e39, "minMovementSpeed": 0, "maxDistanceFromSpline": -4,
                         "lerpToTrackForwardSpeed": -3.5},
      "levelCompleteAnimDelay": 1e30, "heavenAnimThreshold": 5,
      "moralityBar": {"displayDuration": -1, "sequenceCompleteDelay": 86400},
      "m_collectibleConfig": {"collectablesStageLimiter": -2147483648, "collectableCollectAnimTime": 1e20},
      "lifeCycleFlow": ["BABY", 3, "CHILD", 0]})");
    Engine::LogCapture capture;
    const ConfigParams* config = ConfigParams::Instance();
    ASSERT_NE(config, nullptr);
    // A default-constructed config supplies most of the expected values, so these comparisons
    // follow a change of defaults.
    const ConfigParams defaults;
    EXPECT_EQ(config->playerSettings.movementSpeed, defaults.playerSettings.movementSpeed);
    EXPECT_EQ(config->playerSettings.minMovementSpeed, defaults.playerSettings.minMovementSpeed);
    EXPECT_EQ(config->playerSettings.maxDistanceFromSpline, defaults.playerSettings.maxDistanceFromSpline);
    EXPECT_EQ(config->playerSettings.lerpToTrackForwardSpeed, defaults.playerSettings.lerpToTrackForwardSpeed);
    EXPECT_EQ(config->levelCompleteAnimDelay, defaults.levelCompleteAnimDelay);
    EXPECT_EQ(config->heavenAnimThreshold, defaults.heavenAnimThreshold);
    EXPECT_EQ(config->moralityBar.displayDuration, defaults.moralityBar.displayDuration);
    EXPECT_EQ(config->moralityBar.sequenceCompleteDelay, defaults.moralityBar.sequenceCompleteDelay);
    EXPECT_EQ(config->collectibleConfig().collectablesStageLimiter, 3);
    EXPECT_EQ(config->collectibleConfig().collectableCollectAnimTime, 0.2f);
    // Refused entries are dropped and the others close up in their order. The messages below still
    // count by the asset's own positions, 1 and 3.
    EXPECT_EQ(config->lifeCycleFlow, (std::vector<StageType>{StageType::BABY, StageType::CHILD}));

    const char* fields[] = {
        "playerSettings.movementSpeed: expected a number within the range of a float",
        "playerSettings.minMovementSpeed: 0 is outside 1 to 100 - keeping 8",
        "playerSettings.maxDistanceFromSpline: -4 is outside",
        "playerSettings.lerpToTrackForwardSpeed: -3.5 is outside",
        "levelCompleteAnimDelay: 1e+30 is outside 0 to 10 - keeping 1",
        "heavenAnimThreshold: 5 is outside -1 to 1",
        "moralityBar.displayDuration: -1 is outside",
        "moralityBar.sequenceCompleteDelay: 86400 is outside",
        "m_collectibleConfig.collectablesStageLimiter: -2147483648 is outside 0 to 1000000 - keeping 3",
        "m_collectibleConfig.collectableCollectAnimTime: 1e+20 is outside",
        "lifeCycleFlow[1]: 3 is not a value of StageType",
        "lifeCycleFlow[3]: 0 is not a value of StageType"};
    // The exact count and the search for each text work together: the first rules out extra
    // errors, the second missing ones.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), std::size(fields));
    for (const char* field : fields) {
        EXPECT_TRUE(
            capture.Contains(Engine::LogLevel::Error, std::string("resources/ConfigParams.json: field ") + field))
            << field;
    }
}

TEST_F(ConfigParamsTest, AnUnreadableAssetIsNamedOnce) {
    WriteResource("ConfigParams", "{\n  \"playerSettings\": {\"movementSpeed\": 1e999}\n}");
    Engine::LogCapture capture;
    EXPECT_EQ(ConfigParams::Instance(), nullptr);
    // Asking again must neither log a second time nor return a half-read config.
    EXPECT_EQ(ConfigParams::Instance(), nullptr);
    const std::vector<Engine::LogLine> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].message.find("resources/ConfigParams.json: number out of range at line 2"), std::string::npos)
        << lines[0].message;
}

TEST_F(ConfigParamsTest, NoAssetAnswersNull) {
    // Without an asset the answer is null and not a config full of defaults, so a caller has to be
    // ready for null.
    EXPECT_EQ(ConfigParams::Instance(), nullptr);
}

TEST(ConfigContent, TheAuthoredLifeCycleRunsBabyToPensioner) {
    ZBGameplay::RegisterConfigTypes();
    ConfigParams::SetInstance(nullptr);
    // This test has no fixture, so it registers the types, clears the instance on both sides and
    // makes its own world on the authored content.
    TestSupport::TestWorld world(TestSupport::SourceDir() / "content", 0);
    const ConfigParams* config = ConfigParams::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->lifeCycleFlow, (std::vector<StageType>{StageType::BABY, StageType::CHILD, StageType::TEEN,
                                                             StageType::ADULT, StageType::PENSIONER}));
    ConfigParams::SetInstance(nullptr);
}

TEST(StageType, PositionIsTheBitsLogarithm) {
    // Each stage is one bit and its position is that bit's index: TEEN is 1 << 2 = 4, and the
    // logarithm of 4 to base 2 is 2.
    const std::pair<StageType, int> cases[] = {{StageType::BABY, 0},
                                               {StageType::CHILD, 1},
                                               {StageType::TEEN, 2},
                                               {StageType::ADULT, 3},
                                               {StageType::PENSIONER, 4}};
    for (const auto& [type, position] : cases) EXPECT_EQ(ZBGameplay::StagePosition(type), position);
    // BABY | TEEN is 1 | 4 = 5, which includes TEEN's bit 4 but not ADULT's bit 8.
    EXPECT_TRUE(ZBGameplay::Contains(StageType::BABY | StageType::TEEN, StageType::TEEN));
    EXPECT_FALSE(ZBGameplay::Contains(StageType::BABY | StageType::TEEN, StageType::ADULT));
}

TEST(Layers, TheGameLayersHaveNames) {
    // The names have to be defined before they are looked up. An index below 0 or an empty mask
    // would mean that the name is unknown.
    ZBGameplay::Layers::Define();
    EXPECT_GE(Engine::LayerMask::NameToLayer(ZBGameplay::Layers::GATE), 0);
    EXPECT_NE(Engine::LayerMask::GetMask({ZBGameplay::Layers::GATE}), 0u);
    EXPECT_NE(Engine::LayerMask::NameToLayer(ZBGameplay::Layers::GATE),
              Engine::LayerMask::NameToLayer(ZBGameplay::Layers::CHARACTER));
}

}  // namespace
