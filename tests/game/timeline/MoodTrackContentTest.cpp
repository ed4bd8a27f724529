/*
 * Checks that mood timelines written as JSON load into working directors, and that a bad entry in
 * them costs only itself. Each test loads a small scene, finds the director by its object's name,
 * and reads the outcome from the world's fog settings, a loaded material, a second director or the
 * log. The first test moves the time by hand and must call Evaluate after each SetTime, the second
 * only inspects what was loaded, and the last lets the world's clock do the moving.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"
#include "engine/timeline/PlayableDirector.h"
#include "tests/game/timeline/MoodFixture.h"

namespace {

using Engine::PlayableDirector;

// The mood tracks as timeline files name them.
class TimelineContent : public MoodTest::MoodFixture {
protected:
};

TEST_F(TimelineContent, AuthoredTimelinesDriveFogMaterialsAndNestedDirectors) {
    // Resources are written before the scene that names them is loaded. This one has no _Glow, so
    // the value read later can only come from the track.
    WriteResource("Materials/Ground", R"({"color": "#808080"})");
    WriteResource("Timelines/Mood", R"({"duration": 10, "tracks": [
        {"type": "FogTrackAsset", "name": "Fog", "clips": [
           {"name": "Hell", "start": 0, "duration": 6, "fogColor": [1, 0, 0], "fogMode": "Exponential",
            "fogDensity": 0.04},
           {"name": "Heaven", "start": 4, "duration": 6, "fogColor": [1, 1, 1], "fogMode": "Linear",
            "fogDensity": 0.0, "fogStartDistance": 50, "fogEndDistance": 250}]},
        {"type": "MaterialTrackAsset", "name": "Ground", "material": {"resource": "Materials/Ground"},
         "clips": [{"start": 0, "duration": 10, "easeIn": 10, "propertyName": "_Glow", "propertyType": "Float",
                    "value": 2}]},
        {"type": "TimelineTrackAsset", "name": "Platform", "clips": [{"start": 5, "duration": 5}]}]})");
    // The binding refers to object 2 before that object appears, so references have to resolve
    // once the whole scene is known.
    ASSERT_NE(LoadSceneJson(R"({"objects": [
        {"id": 1, "name": "Mood", "components": [{"type": "PlayableDirector", "m_playOnAwake": false,
           "m_timeUpdateMode": "Manual", "m_extrapolationMode": "Hold",
           "m_playableAsset": {"resource": "Timelines/Mood"},
           "m_bindings": [{"track": "Platform", "object": {"ref": 2}}]}]},
        {"id": 2, "name": "Platform", "components": [{"type": "PlayableDirector", "m_playOnAwake": false,
           "m_playableAsset": {"duration": 4, "tracks": []}}]}]})"),
              nullptr);
    PlayableDirector& mood = Get<PlayableDirector>("Mood");
    PlayableDirector& platform = Get<PlayableDirector>("Platform");
    EXPECT_DOUBLE_EQ(mood.Duration(), 10.0);
    ASSERT_NE(mood.PlayableAsset(), nullptr);
    EXPECT_EQ(mood.PlayableAsset()->Tracks().size(), 3u);
    EXPECT_EQ(mood.TimeUpdateMode(), Engine::DirectorUpdateMode::Manual);
    EXPECT_EQ(mood.State(), Engine::PlayState::Stopped);

    mood.SetTime(5.0);
    mood.Evaluate();
    const Engine::RenderSettings& fog = Engine::RenderWorld::Of(GetWorld()).Settings();
    EXPECT_TRUE(fog.fog);
    // At 5 the clips [0, 6] and [4, 10] are half-way through their overlap and weigh 0.5 each:
    // green is 0 * 0.5 + 1 * 0.5, density 0.04 * 0.5 + 0. A mode cannot be mixed, so the first
    // clip with weight gives it.
    EXPECT_NEAR(fog.fogColor.g, 0.5f, 1e-5f);
    EXPECT_NEAR(fog.fogDensity, 0.02f, 1e-6f);
    EXPECT_EQ(fog.fogMode, Engine::FogMode::Exponential);
    // Half-way through a 10 s ease-in the weight is 0.5, and 2 * 0.5 = 1. Load has to return the
    // very material the track wrote to, or the value would not show here.
    EXPECT_NEAR(Engine::Material::Load("Materials/Ground")->GetFloat("_Glow"), 1.0f, 1e-5f);
    EXPECT_DOUBLE_EQ(platform.Time(), 0.0);

    mood.SetTime(7.5);
    mood.Evaluate();
    // 7.5 is half-way through the clip [5, 10], so the nested director stands half-way through its
    // own 4 s. Time maps by proportion: counting seconds would give 2.5.
    EXPECT_DOUBLE_EQ(platform.Time(), 2.0);
    EXPECT_EQ(platform.TimeUpdateMode(), Engine::DirectorUpdateMode::Manual);
}

TEST_F(TimelineContent, BadTracksAndClipsAreReportedAndSkipped) {
    // Opened before the load, because the errors are raised while the scene is read.
    Engine::LogCapture log;
    ASSERT_NE(LoadSceneJson(R"({"objects": [{"name": "Mood", "components": [{"type": "PlayableDirector",
        "m_playOnAwake": false, "m_playableAsset": {"tracks": [
          {"type": "AnimationTrack", "clips": []},
          {"clips": []},
          {"type": "FogTrackAsset", "clips": [{"start": 0, "duration": -1}, {"start": 1, "duration": 2, "fogDensity": "thick"},
                                         {"start": 3, "duration": 1, "colour": [1, 0, 0]}]}]}}]}]})"),
              nullptr);
    const PlayableDirector& mood = Get<PlayableDirector>("Mood");
    ASSERT_NE(mood.PlayableAsset(), nullptr);
    ASSERT_EQ(mood.PlayableAsset()->Tracks().size(), 1u);
    const Engine::TrackAsset& fog = *mood.PlayableAsset()->Tracks()[0];
    EXPECT_EQ(fog.Name(), "FogTrackAsset");  // unnamed tracks take their kind's name
    ASSERT_EQ(fog.Clips().size(), 2u);       // the negative one is dropped, the others keep their good fields
    // No duration is authored, so the end of the last clip counts: 3 + 1 = 4. That clip survives
    // although its "colour" field is unknown.
    EXPECT_DOUBLE_EQ(mood.Duration(), 4.0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "unknown track type \"AnimationTrack\""));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "duration cannot be negative"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "unknown field of PlayableFogAsset"));
    // One each for the unknown track type, the missing type, the negative duration, the text given
    // as a density and the unknown field.
    EXPECT_GE(log.Count(Engine::LogLevel::Error), 5u);
}

TEST_F(TimelineContent, PlayOnAwakeStartsAtTheInitialTimeAndAdvancesWithGameTime) {
    // m_playOnAwake is left out, so the test also relies on it being on by default.
    ASSERT_NE(LoadSceneJson(R"({"objects": [{"name": "Intro", "components": [{"type": "PlayableDirector",
        "m_initialTime": 1.0, "m_playableAsset": {"tracks": [{"type": "FogTrackAsset", "clips": [
           {"start": 0, "duration": 3, "fogEndDistance": 42}]}]}}]}]})"),
              nullptr);
    PlayableDirector& intro = Get<PlayableDirector>("Intro");
    EXPECT_EQ(intro.State(), Engine::PlayState::Playing);
    EXPECT_DOUBLE_EQ(intro.Time(), 1.0);
    Step(2, 0.25);
    EXPECT_DOUBLE_EQ(intro.Time(), 1.5);
    // Nothing called Evaluate here: a playing director applies its tracks as it advances.
    EXPECT_FLOAT_EQ(Engine::RenderWorld::Of(GetWorld()).Settings().fogEndDistance, 42.0f);
    GetWorld().Time().SetTimeScale(0.0f);
    Step(2, 0.25);
    EXPECT_DOUBLE_EQ(intro.Time(), 1.5);  // game time stood still
}

}  // namespace
