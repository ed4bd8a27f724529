/*
 * Checks how timelines built in code turn a time into clip weights, and the weights into fog,
 * material values and the time of nested directors. The first two tests sample a track directly;
 * the rest go through a PlayableDirector in a headless world, where SetTime only takes visible
 * effect once Evaluate runs, unless the director is playing on game time. Fog is one set of
 * settings shared by the whole world, so the director that evaluated last decides what a test
 * reads. Materials keep what was last written to them, which lets the tests tell "not written"
 * from "written as zero".
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/timeline/PlayableFog.h"
#include "game/timeline/PlayableMaterial.h"
#include "game/timeline/PlayableTimeline.h"
#include "tests/game/timeline/MoodFixture.h"

namespace {

using Engine::Color;
using Engine::DirectorUpdateMode;
using Engine::DirectorWrapMode;
using Engine::PlayableDirector;
using Engine::TimelineAsset;
using ZBGameplay::FogTrackAsset;
using ZBGameplay::PlayableFogAsset;

// Linear is the default so that tests which do not look at the mode can leave it out.
PlayableFogAsset Fog(const Color& color, float density, float start, float end,
                     Engine::FogMode mode = Engine::FogMode::Linear) {
    PlayableFogAsset clip;
    clip.fogColor = color;
    clip.fogDensity = density;
    clip.fogStartDistance = start;
    clip.fogEndDistance = end;
    clip.fogMode = mode;
    return clip;
}

// Both a colour and a value are always filled in, since the track's first clip, not necessarily
// this one, decides which of the two is read.
ZBGameplay::PlayableMaterialAsset Property(const char* name, ZBGameplay::PropertyType type, const Color& color,
                                           float value) {
    ZBGameplay::PlayableMaterialAsset clip;
    clip.propertyName = name;
    clip.propertyType = type;
    clip.color = color;
    clip.value = value;
    return clip;
}

// Weights come from two sources: an authored ease-in at the free end of a clip, and a cross-fade
// that follows from how far two clips overlap.
TEST(TimelineClips, OverlappingClipsCrossFadeWithWeightsThatSumToOne) {
    FogTrackAsset track;
    track.AddClip(0.0, 6.0).easeInDuration = 1.0;  // fades in from nothing
    track.AddClip(4.0, 6.0);                       // overlaps the first over [4, 6]
    // Nobody sets the blend durations: adding the second clip derives them from the overlap, 6 - 4
    // = 2, on both sides.
    ASSERT_DOUBLE_EQ(track.Clips()[1].blendInDuration, 2.0);
    ASSERT_DOUBLE_EQ(track.Clips()[0].blendOutDuration, 2.0);

    struct Case {
        double time;
        float first;
        float second;
    };
    // In the overlap the second clip weighs (time - 4) / 2 and the first the remainder, so 4.5
    // gives 0.25 and 0.75. At 0.5 the first is half-way through its 1 s ease-in.
    const Case cases[] = {
        {0.0, 0.0f, 0.0f},   {0.5, 0.5f, 0.0f},  {2.0, 1.0f, 0.0f},   {4.0, 1.0f, 0.0f},
        {4.5, 0.75f, 0.25f}, {5.0, 0.5f, 0.5f},  {5.5, 0.25f, 0.75f}, {6.0, 0.0f, 1.0f},
        {8.0, 0.0f, 1.0f},   {10.0, 0.0f, 1.0f},  // the end of the last clip is still inside it
        {11.0, 0.0f, 0.0f},
    };
    std::vector<Engine::ClipState> states;
    for (const Case& c : cases) {
        track.Sample(c.time, states);
        // A sample holds an entry for each clip, in clip order, even for those that weigh nothing,
        // so indices stay valid at any time.
        ASSERT_EQ(states.size(), 2u);
        EXPECT_NEAR(states[0].weight, c.first, 1e-6f) << "at " << c.time;
        EXPECT_NEAR(states[1].weight, c.second, 1e-6f) << "at " << c.time;
        // The sum is only promised inside the overlap. During the ease-in it is lower, for example
        // 0.5 at time 0.5.
        if (c.time > 4.0 && c.time < 6.0) {
            EXPECT_NEAR(states[0].weight + states[1].weight, 1.0f, 1e-6f);
        }
    }
    track.Sample(5.0, states);
    // Local time counts from the clip's own start: 5 - 4 = 1.
    EXPECT_DOUBLE_EQ(states[1].localTime, 1.0);
}

// A clip's end belongs to the clip that starts there. If both counted at 3, their weights would
// add up to 2 and a blended value would double for that instant.
TEST(TimelineClips, AdjacentClipsDoNotBothCountAtTheirJoin) {
    FogTrackAsset track;
    track.AddClip(3.0, 3.0);
    track.AddClip(0.0, 3.0);  // added out of order: kept sorted by start
    std::vector<Engine::ClipState> states;
    track.Sample(3.0, states);
    EXPECT_DOUBLE_EQ(states[0].clip->start, 0.0);
    EXPECT_EQ(states[0].weight, 0.0f);
    EXPECT_EQ(states[1].weight, 1.0f);
}

// Directors are built in code and live in the fixture's world, so several of them can act on the
// same fog settings.
class TimelinePlayback : public MoodTest::MoodFixture {
protected:
    // Manual by default: time then moves only when a test sets it, and stepping the world cannot
    // disturb the expected numbers.
    PlayableDirector& AddDirector(const char* name, std::shared_ptr<TimelineAsset> timeline,
                                  DirectorUpdateMode mode = DirectorUpdateMode::Manual) {
        auto& director = Create(name).AddComponent<PlayableDirector>();
        director.SetPlayableAsset(std::move(timeline));
        director.SetTimeUpdateMode(mode);
        return director;
    }
    const Engine::RenderSettings& Settings() { return Engine::RenderWorld::Of(GetWorld()).Settings(); }
    static void ExpectColor(const Color& actual, const Color& expected) {
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "channel " << i;
    }
};

TEST_F(TimelinePlayback, FogBlendsByClipWeightAndGoesOffWhereNoClipWeighs) {
    auto timeline = std::make_shared<TimelineAsset>();
    auto& fog = timeline->AddTrack<FogTrackAsset>("Fog");
    fog.AddClip(0.0, 4.0, Fog(Engine::Colors::Red, 0.1f, 0.0f, 50.0f, Engine::FogMode::Exponential));
    fog.AddClip(2.0, 4.0, Fog(Engine::Colors::White, 0.0f, 100.0f, 300.0f, Engine::FogMode::Linear));
    fog.AddClip(8.0, 2.0, Fog(Engine::Colors::Blue, 0.2f, 0.0f, 10.0f));
    PlayableDirector& director = AddDirector("Mood", timeline);
    EXPECT_DOUBLE_EQ(director.Duration(), 10.0);  // up to the last clip

    // The overlap is [2, 4], so at 3 each clip has (3 - 2) / 2 = 0.5. Start distance is 100 * 0.5
    // = 50 and end distance 50 * 0.5 + 300 * 0.5 = 175.
    director.SetTime(3.0);  // both first clips at 0.5
    director.Evaluate();
    EXPECT_TRUE(Settings().fog);
    ExpectColor(Settings().fogColor, {1.0f, 0.5f, 0.5f, 1.0f});
    EXPECT_NEAR(Settings().fogDensity, 0.05f, 1e-6f);
    EXPECT_NEAR(Settings().fogStartDistance, 50.0f, 1e-4f);
    EXPECT_NEAR(Settings().fogEndDistance, 175.0f, 1e-4f);
    EXPECT_EQ(Settings().fogMode, Engine::FogMode::Exponential);  // the first clip with weight

    // The exponential clip ended at 4, so the mode switches with it rather than fading.
    director.SetTime(5.0);
    director.Evaluate();
    EXPECT_EQ(Settings().fogMode, Engine::FogMode::Linear);
    ExpectColor(Settings().fogColor, Engine::Colors::White);

    director.SetTime(7.0);  // between clips: nothing weighs
    director.Evaluate();
    EXPECT_FALSE(Settings().fog);

    // 25 is past the duration and is evaluated as 10. The blue clip ends exactly there and still
    // counts, because the end of the last clip is inclusive.
    director.SetTime(25.0);  // held at the end
    director.Evaluate();
    EXPECT_TRUE(Settings().fog);
    ExpectColor(Settings().fogColor, Engine::Colors::Blue);
}

// A track may be bound to a material itself or to an object, in which case the renderer's shared
// material is written. Both ways are used here.
TEST_F(TimelinePlayback, MaterialTracksBlendANamedPropertyOfTheBoundMaterial) {
    auto ground = std::make_shared<Engine::Material>("Ground", Engine::Colors::Green);
    auto& rock = Create("Rock").AddComponent<Engine::MeshRenderer>();
    rock.SetSharedMaterial(std::make_shared<Engine::Material>("Rock"));

    auto timeline = std::make_shared<TimelineAsset>();
    timeline->SetDuration(10.0);
    auto& tint = timeline->AddTrack<ZBGameplay::MaterialTrackAsset>("Tint");
    tint.AddClip(0.0, 6.0, Property("_EmissionColor", ZBGameplay::PropertyType::Color, Engine::Colors::Red, 0.0f));
    // The first clip names the property: this one's name and kind are not used.
    tint.AddClip(4.0, 4.0, Property("_Other", ZBGameplay::PropertyType::Float, Engine::Colors::Blue, 9.0f));
    auto& glow = timeline->AddTrack<ZBGameplay::MaterialTrackAsset>("Glow");
    glow.AddClip(0.0, 2.0, Property("_Glow", ZBGameplay::PropertyType::Float, Engine::Colors::White, 4.0f));
    // This track has neither a material nor a binding, so it has nothing to write to and must not
    // disturb the others.
    auto& loose = timeline->AddTrack<ZBGameplay::MaterialTrackAsset>("Unbound");
    loose.AddClip(0.0, 10.0, Property("_Color", ZBGameplay::PropertyType::Color, Engine::Colors::Black, 0.0f));

    PlayableDirector& director = AddDirector("Mood", timeline);
    director.SetBinding("Tint", ground);
    director.SetBinding("Glow", &rock.GetGameObject());

    director.SetTime(5.0);
    director.Evaluate();
    // The clips [0, 6] and [4, 8] weigh 0.5 each at 5, so red and blue give (0.5, 0, 0.5). The
    // second clip's colour is used although it calls itself a Float.
    ExpectColor(ground->GetColor("_EmissionColor"), {0.5f, 0.0f, 0.5f, 1.0f});
    EXPECT_FALSE(ground->HasProperty("_Other"));
    EXPECT_EQ(ground->GetColor(), Engine::Colors::Green);       // other properties untouched
    // Without weight the property is not written at all, not even as zero, so the material never
    // gains it.
    EXPECT_FALSE(rock.GetSharedMaterial()->HasFloat("_Glow"));  // its clip does not weigh at 5

    director.SetTime(1.0);
    director.Evaluate();
    EXPECT_FLOAT_EQ(rock.GetSharedMaterial()->GetFloat("_Glow"), 4.0f);
    ExpectColor(ground->GetColor("_EmissionColor"), Engine::Colors::Red);
    director.SetTime(9.0);  // no clip weighs: left as it was
    director.Evaluate();
    ExpectColor(ground->GetColor("_EmissionColor"), Engine::Colors::Red);
    EXPECT_FLOAT_EQ(rock.GetSharedMaterial()->GetFloat("_Glow"), 4.0f);
}

// The three directors share one timeline asset, which works because time and play state belong to
// the director.
TEST_F(TimelinePlayback, PlayingHoldsTheEndLoopsOrStopsAsItsModeSays) {
    auto timeline = std::make_shared<TimelineAsset>();
    auto& fog = timeline->AddTrack<FogTrackAsset>("Fog");
    fog.AddClip(0.0, 1.0, Fog(Engine::Colors::Red, 0.0f, 0.0f, 10.0f));
    fog.AddClip(1.0, 1.0, Fog(Engine::Colors::Blue, 0.0f, 0.0f, 20.0f));

    PlayableDirector& hold = AddDirector("Hold", timeline, DirectorUpdateMode::GameTime);
    PlayableDirector& loop = AddDirector("Loop", timeline, DirectorUpdateMode::GameTime);
    loop.SetExtrapolationMode(DirectorWrapMode::Loop);
    PlayableDirector& once = AddDirector("Once", timeline, DirectorUpdateMode::GameTime);
    once.SetExtrapolationMode(DirectorWrapMode::None);
    int stopped = 0;
    // Counted to show that reaching the end raises the event once, though steps go on after it.
    once.Stopped().Add(this, [&](PlayableDirector&) { ++stopped; });
    for (PlayableDirector* director : {&hold, &loop, &once}) director->Play();

    Step(10, 0.25);  // 2.5 s of a 2 s timeline
    // Hold clamps to 2 and still counts as playing, Loop wraps to 2.5 - 2 = 0.5, and None stops
    // and goes back to 0.
    EXPECT_DOUBLE_EQ(hold.Time(), 2.0);
    EXPECT_EQ(hold.State(), Engine::PlayState::Playing);
    EXPECT_NEAR(loop.Time(), 0.5, 1e-9);
    EXPECT_EQ(once.State(), Engine::PlayState::Stopped);
    EXPECT_DOUBLE_EQ(once.Time(), 0.0);
    EXPECT_EQ(stopped, 1);

    // Only the holding director still evaluates: the fog shows its last clip.
    hold.Pause();
    loop.Pause();
    // Evaluate works on a paused director. It makes this one the last to write the shared fog: its
    // second clip gives 20, where the looping one at 0.5 would give 10.
    hold.Evaluate();
    EXPECT_FLOAT_EQ(Settings().fogEndDistance, 20.0f);
    Step(4, 0.25);
    EXPECT_DOUBLE_EQ(hold.Time(), 2.0);
    EXPECT_NEAR(loop.Time(), 0.5, 1e-9);  // paused
    // The handler refers to the local counter, while the director lives on in the world after this
    // function returns.
    once.Stopped().RemoveAll(this);
}

// The inner timeline raises "_Level" of a material from 0 to 10 over its 1 s.
std::shared_ptr<TimelineAsset> LevelRamp(const std::shared_ptr<Engine::Material>& material) {
    auto timeline = std::make_shared<TimelineAsset>();
    auto& ramp = timeline->AddTrack<ZBGameplay::MaterialTrackAsset>("Ramp");
    // The material sits on the track itself, so the inner director needs no binding.
    ramp.material = material;
    // The ease-in spans the whole clip, so the weight equals the time: at 0.5 s the level is 10 *
    // 0.5 = 5.
    ramp.AddClip(0.0, 1.0, Property("_Level", ZBGameplay::PropertyType::Float, Engine::Colors::White, 10.0f))
        .easeInDuration = 1.0;
    return timeline;
}

TEST_F(TimelinePlayback, ASynchronousNestedClipScrubsTheBoundDirectorWithTheOuterTime) {
    auto material = std::make_shared<Engine::Material>("Platform");
    // Starts on game time on purpose, so that finding it Manual later shows the outer clip took
    // over its clock.
    PlayableDirector& inner = AddDirector("Inner", LevelRamp(material), DirectorUpdateMode::GameTime);

    auto outer = std::make_shared<TimelineAsset>();
    outer->SetDuration(10.0);
    outer->AddTrack<ZBGameplay::TimelineTrackAsset>("Nested").AddClip(2.0, 4.0);
    PlayableDirector& director = AddDirector("Outer", outer);
    director.SetBinding("Nested", &inner.GetGameObject());

    director.SetTime(4.0);  // half-way through the clip
    director.Evaluate();
    EXPECT_EQ(inner.TimeUpdateMode(), DirectorUpdateMode::Manual);
    // The clip [2, 6] is stretched over the inner 1 s: (4 - 2) / 4 = 0.5, and at 5.5 it is 3.5 / 4
    // = 0.875. The inner tracks are evaluated too, as the level shows.
    EXPECT_DOUBLE_EQ(inner.Time(), 0.5);
    EXPECT_FLOAT_EQ(material->GetFloat("_Level"), 5.0f);
    director.SetTime(5.5);
    director.Evaluate();
    EXPECT_DOUBLE_EQ(inner.Time(), 0.875);
    director.SetTime(8.0);  // past the clip: the nested one stays where it was
    director.Evaluate();
    EXPECT_DOUBLE_EQ(inner.Time(), 0.875);
}

// Here the outer time only triggers a run. Passing the clip's start sets the direction, and from
// then on the inner director moves by frame time, even while the outer time stands still.
TEST_F(TimelinePlayback, AnAsynchronousNestedClipRunsTheBoundDirectorTheWayTheOuterTimeCrossedIt) {
    auto material = std::make_shared<Engine::Material>("Platform");
    PlayableDirector& inner = AddDirector("Inner", LevelRamp(material));

    auto outer = std::make_shared<TimelineAsset>();
    outer->SetDuration(10.0);
    ZBGameplay::PlayableTimelineAsset async;
    async.playMode = ZBGameplay::PlayMode::Asynchronous;
    outer->AddTrack<ZBGameplay::TimelineTrackAsset>("Nested").AddClip(4.0, 2.0, async);
    PlayableDirector& director = AddDirector("Outer", outer);
    director.SetBinding("Nested", &inner.GetGameObject());

    // One outer evaluation per frame, as a scrubbing controller does.
    const auto frame = [&](double outerTime) {
        // The world steps first, so that the evaluation after it has this frame's 0.1 s to advance
        // the inner director by.
        Step(1, 0.1);
        director.SetTime(outerTime);
        director.Evaluate();
    };
    frame(0.0);
    frame(3.0);
    EXPECT_DOUBLE_EQ(inner.Time(), 0.0);  // nothing crossed yet
    frame(5.0);                           // crosses the clip's start going forwards
    // The run begins in the frame that crosses the start, so one frame's 0.1 s has already passed.
    // Scrubbing would have jumped to (5 - 4) / 2 = 0.5 instead.
    EXPECT_NEAR(inner.Time(), 0.1, 1e-6);
    for (int i = 0; i < 4; ++i) frame(5.0);
    EXPECT_NEAR(inner.Time(), 0.5, 1e-6);
    EXPECT_NEAR(material->GetFloat("_Level"), 5.0f, 1e-4f);
    // Five frames would reach the end; the other five show that it does not overshoot.
    for (int i = 0; i < 10; ++i) frame(5.0);
    EXPECT_DOUBLE_EQ(inner.Time(), 1.0);  // clamped at its end and no longer running

    frame(3.0);  // back over the start: it plays backwards to its start and stops there
    EXPECT_NEAR(inner.Time(), 0.9, 1e-6);
    // Nine frames are enough to get from 0.9 to 0, and the rest show that it stays there.
    for (int i = 0; i < 20; ++i) frame(3.0);
    EXPECT_DOUBLE_EQ(inner.Time(), 0.0);
    frame(3.0);
    EXPECT_DOUBLE_EQ(inner.Time(), 0.0);

    // From 3 to 7 both 4 and 6 are passed in one evaluation. Were each edge to start a run of its
    // own, the inner time could advance twice or turn back.
    frame(7.0);  // over the start and the end at once: one run, forwards
    EXPECT_NEAR(inner.Time(), 0.1, 1e-6);
}

// The track is bound to the object that plays it, so evaluating the director asks it to evaluate
// itself. Without the refusal this would recurse until the stack ran out.
TEST_F(TimelinePlayback, ATimelineNestedInItselfIsRefusedNotRecursed) {
    auto timeline = std::make_shared<TimelineAsset>();
    timeline->AddTrack<ZBGameplay::TimelineTrackAsset>("Self").AddClip(0.0, 2.0);
    auto& object = Create("Loop");
    auto& director = object.AddComponent<PlayableDirector>();
    director.SetPlayableAsset(timeline);
    director.SetBinding("Self", &object);
    Engine::LogCapture log;
    // Any time inside the clip [0, 2] will do, as the clip has to be active for the nested
    // evaluation to be attempted.
    director.SetTime(1.0);
    director.Evaluate();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "from inside its own evaluation"));
}

}  // namespace
