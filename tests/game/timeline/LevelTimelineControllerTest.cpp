/*
 * Checks how morality scrubs a stage's mood timeline. An event maps morality to a target time, the
 * controller eases its director towards that time frame by frame, and the timeline's tracks write
 * the result into the world's fog and a material. The first fixture uses a small timeline written
 * by the test, with numbers that are easy to follow; the second loads the authored stage moods
 * from the content folder. In both, a scene must be loaded and stepped once before the controller
 * has taken over its director.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/events/GameplayEvents.h"
#include "game/timeline/LevelTimelineController.h"
#include "game/timeline/PlayableFog.h"
#include "game/timeline/PlayableMaterial.h"
#include "game/timeline/TimelineGameRegistration.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace ZBGameplay;

// Ten seconds: pure hell up to 2 s, a cross-fade to 8 s, pure heaven after.
constexpr const char* kMoodTimeline = R"({"duration": 10, "tracks": [
  {"type": "FogTrackAsset", "name": "Fog", "clips": [
     {"start": 0, "duration": 8, "fogColor": "#FF0000", "fogStartDistance": 0, "fogEndDistance": 40},
     {"start": 2, "duration": 8, "fogColor": "#0000FF", "fogStartDistance": 20, "fogEndDistance": 200}]}]})";

// The mood object, with a nested director below it that starts away from 0.
std::string MoodScene(const std::string& controllerFields) {
    // The extra fields are spliced in right after the type, so a non-empty string must begin with
    // a comma; an empty one leaves the controller at its defaults. The nested director gets a
    // start time, play on awake and looping so that a test can see all three being overridden.
    return R"({"objects": [{"id": 1, "name": "Mood", "components": [
      {"type": "PlayableDirector", "m_playableAsset": {"resource": "Timelines/Mood"}, "m_playOnAwake": false},
      {"type": "LevelTimelineController")" +
           controllerFields + R"(}],
      "children": [{"id": 2, "name": "Nested", "components": [
        {"type": "PlayableDirector", "m_playableAsset": {"resource": "Timelines/Mood"}, "m_playOnAwake": true,
         "m_initialTime": 3, "m_extrapolationMode": "Loop"}]}]}]})";
}

// Compares red, green, blue and alpha with a small tolerance, since blended colours carry rounding
// errors.
void ExpectColorNear(const Engine::Color& actual, const Engine::Color& expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "channel " << i;
}

class LevelTimelineControllerTest : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        RegisterTimelineGameTypes();
        // Both directors in the scene name this resource, so it has to be written before any scene
        // is loaded.
        WriteResource("Timelines/Mood", kMoodTimeline);
    }

    // Returns null when the scene fails to load. Fatal assertions need a void function, so callers
    // assert on the result instead.
    LevelTimelineController* LoadMood(const std::string& controllerFields = "") {
        if (!LoadSceneJson(MoodScene(controllerFields))) return nullptr;
        return Find("Mood")->GetComponent<LevelTimelineController>();
    }
    // Dereferences without a check: call it only after the scene has loaded, and drop the
    // reference once the object is destroyed.
    Engine::PlayableDirector& Director(const char* name) {
        return *Find(name)->GetComponent<Engine::PlayableDirector>();
    }
    const Engine::RenderSettings& Fog() { return Engine::RenderWorld::Of(GetWorld()).Settings(); }

    Engine::LogCapture m_log;
};

TEST_F(LevelTimelineControllerTest, WithoutMoralityChangeTheStageShowsTheMiddleMood) {
    ASSERT_NE(LoadMood(), nullptr);
    Step(30);

    Engine::PlayableDirector& mood = Director("Mood");
    // Morality 0 lies half way along the ten seconds. Thirty frames later the time is still
    // exactly 5, because a director in manual mode does not advance by itself.
    EXPECT_DOUBLE_EQ(mood.Time(), 5.0);
    EXPECT_EQ(mood.TimeUpdateMode(), Engine::DirectorUpdateMode::Manual);
    // Half way through the cross-fade: an even mix of the two looks.
    EXPECT_TRUE(Fog().fog);
    ExpectColorNear(Fog().fogColor, {0.5f, 0.0f, 0.5f, 1.0f});
    // The clips overlap from 2 s to 8 s, so at 5 s the second has weight (5 - 2) / 6 = 0.5 and the
    // distance is 0.5 x 40 + 0.5 x 200 = 120.
    EXPECT_NEAR(Fog().fogEndDistance, 120.0f, 1e-3f);

    // Nested directors are left at their start for their tracks to drive.
    Engine::PlayableDirector& nested = Director("Nested");
    // Its authored start time of 3 has been put back to 0.
    EXPECT_DOUBLE_EQ(nested.Time(), 0.0);
    EXPECT_EQ(nested.TimeUpdateMode(), Engine::DirectorUpdateMode::Manual);
    EXPECT_EQ(nested.ExtrapolationMode(), Engine::DirectorWrapMode::Hold);
}

TEST_F(LevelTimelineControllerTest, MoralityMapsFromMinusOneToOneOntoTheTimeline) {
    LevelTimelineController* controller = LoadMood();
    ASSERT_NE(controller, nullptr);
    Step();

    struct Case {
        float morality;
        float normalised;
    };
    // The mapping is (morality + 1) / 2, so -0.5 gives 0.25 and a target of 2.5 s. A morality of 3
    // would give 2 and is limited to 1, which keeps the target inside the timeline.
    const std::vector<Case> cases = {{-1.0f, 0.0f}, {0.0f, 0.5f}, {1.0f, 1.0f}, {-0.5f, 0.25f}, {3.0f, 1.0f}};
    for (const Case& c : cases) {
        // The first argument stays at 0.1 throughout, so the results can only follow the second.
        // No frame is stepped either: the target changes while the event is being sent, and only
        // the director's time waits for the next frame.
        GameplayEvents::SendMoralityChangedEvent(0.1f, c.morality);
        EXPECT_FLOAT_EQ(controller->m_moralityNormalised, c.normalised) << "morality " << c.morality;
        EXPECT_DOUBLE_EQ(controller->TargetTime(), 10.0 * c.normalised) << "morality " << c.morality;
    }
}

TEST_F(LevelTimelineControllerTest, ScrubEasesFromTheMiddleTowardsTheEndAtTheDefaultRate) {
    ASSERT_NE(LoadMood(), nullptr);
    Step();
    Engine::PlayableDirector& mood = Director("Mood");
    ASSERT_DOUBLE_EQ(mood.Time(), 5.0);

    GameplayEvents::SendMoralityChangedEvent(1.0f, 1.0f);
    Step();
    // 5 s of way left, half of it per second: 2.5 s of timeline per second at first.
    const double firstFrameRate = (mood.Time() - 5.0) / TestSupport::TestWorld::kFrameTime;
    EXPECT_NEAR(firstFrameRate, 2.5, 1e-3);

    double previous = mood.Time();
    // Counting starts at 1 because one frame has already been stepped for the rate above, which
    // makes 60 in all.
    for (int frame = 1; frame < 60; ++frame) {
        Step();
        EXPECT_GT(mood.Time(), previous);
        previous = mood.Time();
    }
    // After a second the remaining way has shrunk by about e^-0.5.
    EXPECT_NEAR(10.0 - mood.Time(), 5.0 * std::exp(-0.5), 0.02);

    // Easing only approaches the end, so the checks allow a small gap but no overshoot. The colour
    // is pure blue all the same, as the red clip ends at 8 s.
    StepSeconds(20.0);
    EXPECT_LE(mood.Time(), 10.0);
    EXPECT_GT(mood.Time(), 9.99);
    ExpectColorNear(Fog().fogColor, {0.0f, 0.0f, 1.0f, 1.0f});
}

TEST_F(LevelTimelineControllerTest, ALongFrameDoesNotOvershootTheTarget) {
    ASSERT_NE(LoadMood(R"(, "m_transitionLerp": 5)"), nullptr);
    Step();
    GameplayEvents::SendMoralityChangedEvent(-1.0f, -1.0f);
    // From 5 s the target 0 lies 5 s back; an unlimited step of 1.5 x 5 = 7.5 s would land at
    // -2.5.
    Step(1, 0.3);  // 5 x 0.3 would carry the time 1.5 times the remaining way
    EXPECT_GE(Director("Mood").Time(), 0.0);
}

TEST_F(LevelTimelineControllerTest, StopsListeningWhenDestroyed) {
    // The event outlives the worlds of single tests, so the count is compared with its value
    // before loading rather than with zero.
    const std::size_t before = GameplayEvents::MoralityChangedEvent.Count();
    LevelTimelineController* controller = LoadMood();
    ASSERT_NE(controller, nullptr);
    Step();
    EXPECT_EQ(GameplayEvents::MoralityChangedEvent.Count(), before + 1) << "it listens once started";
    Engine::Object::Destroy(Find("Mood"));
    // Destruction is only requested by the call above; this frame carries it out.
    Step();
    ASSERT_EQ(Find("Mood"), nullptr);
    EXPECT_EQ(GameplayEvents::MoralityChangedEvent.Count(), before) << "and no longer once destroyed";
    GameplayEvents::SendMoralityChangedEvent(1.0f, 1.0f);  // would reach freed memory if still subscribed
}

TEST_F(LevelTimelineControllerTest, WithoutADirectorLogsAndLeavesTheSceneAlone) {
    ASSERT_NE(LoadSceneJson(R"({"objects": [{"name": "Mood", "components": [{"type": "LevelTimelineController"}]}]})"),
              nullptr);
    Step(5);
    GameplayEvents::SendMoralityChangedEvent(1.0f, 1.0f);
    Step(5);
    std::vector<Engine::LogLine> errors;
    for (const Engine::LogLine& line : m_log.Lines())
        if (line.level == Engine::LogLevel::Error) errors.push_back(line);
    // One error after ten frames and an event shows that the missing director is reported once,
    // not every frame.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].tag, "Timeline");
    // Fog would have been switched on by a fog track, as in the tests above, so its being off
    // shows that nothing was driven.
    EXPECT_FALSE(Fog().fog);
}

// The authored stage moods: the start of each is its hell clip alone, the middle (where
// a stage starts, at morality 0) its ordinary day alone, the end its heaven clip
// alone, on the fog and on the ground material.
class StageMoodContentTest : public ::testing::Test {
protected:
    StageMoodContentTest() : m_test(TestSupport::SourceDir() / "content", 0) { RegisterTimelineGameTypes(); }

    // Declared before the world so that it already captures while the world is built and still
    // does while it is torn down.
    Engine::LogCapture m_log;
    TestSupport::TestWorld m_test;
};

TEST_F(StageMoodContentTest, EachStageRunsFromItsHellThroughAnOrdinaryDayToItsHeavenLook) {
    for (const char* stage : {"Baby", "Child", "Teen", "Adult", "Pensioner"}) {
        SCOPED_TRACE(stage);
        struct End {
            float normalised;
            std::size_t clip;
        };
        std::vector<Engine::RenderSettings> looks;
        // Pairs a normalised morality with the index of the clip that should be alone there: 0
        // with the first, 0.5 with the second, 1 with the third.
        for (const End end : {End{0.0f, 0}, End{0.5f, 1}, End{1.0f, 2}}) {
            const std::string scene = std::string(R"({"objects": [{"id": 1, "name": "Mood", "components": [
              {"type": "PlayableDirector", "m_playableAsset": {"resource": "Timelines/StageMood)") +
                                      stage + R"("}, "m_playOnAwake": false},
              {"type": "LevelTimelineController", "m_moralityNormalised": )" +
                                      std::to_string(end.normalised) + "}]}]}";
            ASSERT_NE(m_test.LoadSceneJson(scene, std::string("Mood") + stage + std::to_string(end.clip)), nullptr);
            // One frame is enough: the controller starts directly at the time for its authored
            // morality and does not ease towards it from the middle.
            m_test.Step();
            Engine::GameObject* mood = m_test.Find("Mood");
            ASSERT_NE(mood, nullptr);
            const auto& timeline = mood->GetComponent<Engine::PlayableDirector>()->PlayableAsset();
            ASSERT_NE(timeline, nullptr);
            const Engine::TrackAsset* fogTrack = timeline->FindTrack("Fog");
            // The cast gives null both for a missing track and for one of another type, and the
            // assertion below catches either.
            const auto* groundTrack =
                dynamic_cast<const ZBGameplay::MaterialTrackAsset*>(timeline->FindTrack("Ground"));
            ASSERT_NE(fogTrack, nullptr);
            ASSERT_NE(groundTrack, nullptr);
            ASSERT_NE(groundTrack->material, nullptr);
            ASSERT_EQ(fogTrack->Clips().size(), 3u);
            ASSERT_EQ(groundTrack->Clips().size(), 3u);

            const ZBGameplay::PlayableFogAsset& fogClip =
                *fogTrack->Clips()[end.clip].As<ZBGameplay::PlayableFogAsset>();
            const Engine::RenderSettings& fog = Engine::RenderWorld::Of(m_test.GetWorld()).Settings();
            EXPECT_TRUE(fog.fog);
            ExpectColorNear(fog.fogColor, fogClip.fogColor);
            // With a single clip at full weight nothing is mixed, so the distances must match the
            // authored values.
            EXPECT_FLOAT_EQ(fog.fogStartDistance, fogClip.fogStartDistance);
            EXPECT_FLOAT_EQ(fog.fogEndDistance, fogClip.fogEndDistance);
            ExpectColorNear(groundTrack->material->GetColor(),
                            groundTrack->Clips()[end.clip].As<ZBGameplay::PlayableMaterialAsset>()->color);
            // Stores a copy, because the world's settings are overwritten by the next mood.
            looks.push_back(fog);

            // The next round looks up an object of the same name, so this one has to be gone
            // before it loads. The timeline and its tracks are not used after this point.
            Engine::Object::Destroy(mood);
            m_test.Step();
        }
        // Hell is the darkest, closest fog; heaven the farthest.
        const auto brightness = [](const Engine::Color& c) { return c.r + c.g + c.b; };
        // The comparisons below index all three looks, so a short list has to stop the test here.
        ASSERT_EQ(looks.size(), 3u);
        EXPECT_LT(brightness(looks[0].fogColor), brightness(looks[1].fogColor));
        // Brightness is only compared against hell; the middle and heaven looks are ordered by fog
        // distance alone.
        EXPECT_LT(brightness(looks[0].fogColor), brightness(looks[2].fogColor));
        EXPECT_LT(looks[0].fogEndDistance, looks[1].fogEndDistance);
        EXPECT_LT(looks[1].fogEndDistance, looks[2].fogEndDistance);
    }
    // Runs after all five stages, so an error logged while any of them was loading or playing
    // fails the test with its message.
    for (const Engine::LogLine& line : m_log.Lines()) EXPECT_NE(line.level, Engine::LogLevel::Error) << line.message;
}

}  // namespace
