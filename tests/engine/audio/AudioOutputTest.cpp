// The audio output's shared state: group volumes through their parents, sane source
// settings, and the silent output a world has without a sound card.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioMixState.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/log/Log.h"
#include "tests/support/WavBytes.h"
#include "tests/support/WorldFixture.h"

namespace {

using Engine::AudioMixState;
using Engine::AudioSourceSettings;

TEST(AudioMixStateTest, GroupVolumesMultiplyDownTheTree) {
    AudioMixState state;
    const Engine::MixerGroupId music = state.CreateGroup("Music", Engine::kMasterMixerGroup);
    const Engine::MixerGroupId menu = state.CreateGroup("Menu", music);
    state.SetGroupVolume(Engine::kMasterMixerGroup, 0.5f);
    state.SetGroupVolume(music, 0.8f);
    state.SetGroupVolume(menu, 0.25f);
    // Own volume times each ancestor's: 0.5 * 0.8 * 0.25 = 0.1 for the menu, and 0.5 * 0.8 = 0.4
    // for music.
    EXPECT_FLOAT_EQ(state.EffectiveGroupVolume(menu), 0.5f * 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(state.EffectiveGroupVolume(music), 0.4f);

    const Engine::AudioSourceId source = state.CreateSource();
    // Settings are cleaned by the state rather than on their own because the group must be one
    // this state has made. The source is then heard at 0.5 * 0.1 = 0.05.
    state.Find(source)->settings = state.Sanitised({.volume = 0.5f, .group = menu});
    EXPECT_FLOAT_EQ(state.SourceVolume(*state.Find(source)), 0.5f * 0.1f);
}

TEST(AudioMixStateTest, BadValuesAreMadeSaneAndUnknownIdsReported) {
    Engine::LogCapture log;
    AudioMixState state;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each bad value has its own fallback: a NaN volume becomes silence, a negative pitch becomes
    // normal speed, and a group that was never made becomes the master. A volume that is merely
    // too large is clamped to 1 instead.
    const AudioSourceSettings sane = state.Sanitised({.volume = nan, .pitch = -2.0f, .group = 42});
    EXPECT_EQ(sane.volume, 0.0f);
    EXPECT_EQ(sane.pitch, 1.0f);
    EXPECT_EQ(sane.group, Engine::kMasterMixerGroup);
    EXPECT_EQ(state.Sanitised({.volume = 3.0f}).volume, 1.0f);
    EXPECT_FALSE(state.SetGroupVolume(9, 0.5f));
    // The refused SetGroupVolume above made nothing, so this is the first group created and gets
    // id 1. Under a master at full volume its effective volume is 1.
    EXPECT_EQ(state.CreateGroup("Orphan", 9), 1u);  // made, under the master group
    EXPECT_EQ(state.EffectiveGroupVolume(1), 1.0f);

    EXPECT_EQ(state.Find(77), nullptr);
    // Repeated on purpose: the second lookup must add no log line, which the count below checks.
    EXPECT_EQ(state.Find(77), nullptr);
    std::size_t reports = 0;
    // Each comparison adds 1 for a line that mentions the source and 0 otherwise.
    for (const Engine::LogLine& line : log.Lines()) reports += line.message.find("source 77") != std::string::npos;
    EXPECT_EQ(reports, 1u) << "an unknown source is reported once";
}

TEST(SilentAudioOutputTest, WorldWithoutSoundKeepsTheStateAndPlaysNothing) {
    TestSupport::TestWorld test;
    test.WriteResource("Sounds/Click", TestSupport::WavBytes(0.25), ".wav");
    Engine::AudioOutput& output = Engine::AudioOutput::Of(test.GetWorld());
    // Asking twice gives the same object, so state set through one reference is seen by later
    // callers.
    EXPECT_EQ(&output, &Engine::AudioOutput::Of(test.GetWorld()));

    const Engine::MixerGroupId sfx = output.CreateMixerGroup("SFX");
    output.SetGroupVolume(sfx, 0.3f);
    const Engine::AudioSourceId source = output.CreateSource();
    output.SetSourceSettings(source, {.volume = 0.7f, .pitch = 1.5f, .loop = true, .group = sfx});
    // The last argument is a delay of 0.5 s. No frame is stepped in this test, so the source
    // counts as playing while it is still waiting to start.
    output.Play(source, "Sounds/Click", 0.5);
    EXPECT_TRUE(output.IsPlaying(source));
    output.Pause(source);
    // A paused source reports false just like a stopped one, so IsPlaying alone can't tell the two
    // apart.
    EXPECT_FALSE(output.IsPlaying(source));
    output.Resume(source);
    EXPECT_TRUE(output.IsPlaying(source));
    output.Stop(source);
    EXPECT_FALSE(output.IsPlaying(source));

    EXPECT_FLOAT_EQ(output.GroupVolume(sfx), 0.3f);
    EXPECT_FLOAT_EQ(output.SourceSettings(source).pitch, 1.5f);
    ASSERT_TRUE(output.ClipLength("Sounds/Click").has_value());
    EXPECT_NEAR(*output.ClipLength("Sounds/Click"), 0.25, 1e-9);

    // An installed output replaces it.
    auto replacement = std::make_unique<Engine::SilentAudioOutput>();
    // Taken before the move, since ownership passes to Install and the local pointer can't be
    // relied on afterwards.
    Engine::AudioOutput* installed = replacement.get();
    Engine::AudioOutput::Install(test.GetWorld(), std::move(replacement));
    EXPECT_EQ(&Engine::AudioOutput::Of(test.GetWorld()), installed);
}

// Headless, a clip ends when it would have ended on the speaker: after its delay and
// its length at its pitch. Looping clips play on; a clip without a readable file is
// reported once with its path and never plays.
TEST(SilentAudioOutputTest, ClipsEndAfterTheirLengthAndUnreadableOnesNeverPlay) {
    TestSupport::TestWorld test;
    test.WriteResource("Sounds/Half", TestSupport::WavBytes(0.5, 8000, 2), ".wav");
    // Starts like a WAV file but holds no format chunk, so no length can be read from it.
    test.WriteResource("Sounds/Broken", "RIFF....WAVEjunk", ".wav");
    Engine::LogCapture log;
    Engine::AudioOutput& output = Engine::AudioOutput::Of(test.GetWorld());
    const Engine::AudioSourceId once = output.CreateSource();
    const Engine::AudioSourceId fast = output.CreateSource();
    const Engine::AudioSourceId looped = output.CreateSource();
    output.SetSourceSettings(fast, {.pitch = 2.0f});
    output.SetSourceSettings(looped, {.loop = true});
    output.Play(once, "Sounds/Half", 0.25);
    output.Play(fast, "Sounds/Half");
    output.Play(looped, "Sounds/Half");

    // Steps in 10 ms frames and asks for a microsecond less than the named time, as a margin
    // against rounding at a frame boundary.
    const auto step = [&](double seconds) { test.StepSeconds(seconds - 1e-6, 0.01); };
    // The fast clip lasts 0.5 / 2 = 0.25 s and is over by now. The delayed one ends at 0.25 + 0.5
    // = 0.75 s, so it is still playing here and over after the next step, at 0.76 s.
    step(0.26);
    EXPECT_FALSE(output.IsPlaying(fast)) << "0.5 s at double speed";
    EXPECT_TRUE(output.IsPlaying(once));
    step(0.5);
    EXPECT_FALSE(output.IsPlaying(once)) << "0.25 s delay + 0.5 s";
    EXPECT_TRUE(output.IsPlaying(looped));

    // The second pass repeats each failure to show that reports are kept per path. The missing
    // clip is asked for four times, twice as a one-shot, and must still give one error.
    for (int i = 0; i < 2; ++i) {
        output.Play(once, "Sounds/Broken");
        EXPECT_FALSE(output.IsPlaying(once));
        output.Play(once, "Sounds/Missing");
        EXPECT_FALSE(output.IsPlaying(once));
        output.PlayOneShot(looped, "Sounds/Missing");
    }
    std::size_t broken = 0;
    std::size_t missing = 0;
    for (const Engine::LogLine& line : log.Lines()) {
        broken += line.level == Engine::LogLevel::Error && line.message.find("Broken.wav") != std::string::npos;
        missing += line.level == Engine::LogLevel::Error && line.message.find("Sounds/Missing") != std::string::npos;
    }
    EXPECT_EQ(broken, 1u);
    EXPECT_EQ(missing, 1u);
    EXPECT_TRUE(output.IsPlaying(looped)) << "a failed one-shot leaves the source's clip alone";
}

}  // namespace
