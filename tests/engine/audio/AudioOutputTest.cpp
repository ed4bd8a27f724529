// The audio output's shared state: group volumes through their parents, sane source
// settings, and the silent output a world has without a sound card.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioMixState.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/log/Log.h"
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
    EXPECT_FLOAT_EQ(state.EffectiveGroupVolume(menu), 0.5f * 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(state.EffectiveGroupVolume(music), 0.4f);

    const Engine::AudioSourceId source = state.CreateSource();
    state.Find(source)->settings = state.Sanitised({.volume = 0.5f, .group = menu});
    EXPECT_FLOAT_EQ(state.SourceVolume(*state.Find(source)), 0.5f * 0.1f);
}

TEST(AudioMixStateTest, BadValuesAreMadeSaneAndUnknownIdsReported) {
    Engine::LogCapture log;
    AudioMixState state;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const AudioSourceSettings sane = state.Sanitised({.volume = nan, .pitch = -2.0f, .group = 42});
    EXPECT_EQ(sane.volume, 0.0f);
    EXPECT_EQ(sane.pitch, 1.0f);
    EXPECT_EQ(sane.group, Engine::kMasterMixerGroup);
    EXPECT_EQ(state.Sanitised({.volume = 3.0f}).volume, 1.0f);
    EXPECT_FALSE(state.SetGroupVolume(9, 0.5f));
    EXPECT_EQ(state.CreateGroup("Orphan", 9), 1u);  // made, under the master group
    EXPECT_EQ(state.EffectiveGroupVolume(1), 1.0f);

    EXPECT_EQ(state.Find(77), nullptr);
    EXPECT_EQ(state.Find(77), nullptr);
    std::size_t reports = 0;
    for (const Engine::LogLine& line : log.Lines()) reports += line.message.find("source 77") != std::string::npos;
    EXPECT_EQ(reports, 1u) << "an unknown source is reported once";
}

TEST(SilentAudioOutputTest, WorldWithoutSoundKeepsTheStateAndPlaysNothing) {
    TestSupport::TestWorld test;
    Engine::AudioOutput& output = Engine::AudioOutput::Of(test.GetWorld());
    EXPECT_EQ(&output, &Engine::AudioOutput::Of(test.GetWorld()));

    const Engine::MixerGroupId sfx = output.CreateMixerGroup("SFX");
    output.SetGroupVolume(sfx, 0.3f);
    const Engine::AudioSourceId source = output.CreateSource();
    output.SetSourceSettings(source, {.volume = 0.7f, .pitch = 1.5f, .loop = true, .group = sfx});
    output.Play(source, "Sounds/Click", 0.5);
    EXPECT_TRUE(output.IsPlaying(source));
    output.Pause(source);
    EXPECT_FALSE(output.IsPlaying(source));
    output.Resume(source);
    EXPECT_TRUE(output.IsPlaying(source));
    output.Stop(source);
    EXPECT_FALSE(output.IsPlaying(source));

    EXPECT_FLOAT_EQ(output.GroupVolume(sfx), 0.3f);
    EXPECT_FLOAT_EQ(output.SourceSettings(source).pitch, 1.5f);
    EXPECT_FALSE(output.ClipLength("Sounds/Click").has_value());

    // An installed output replaces it.
    auto replacement = std::make_unique<Engine::SilentAudioOutput>();
    Engine::AudioOutput* installed = replacement.get();
    Engine::AudioOutput::Install(test.GetWorld(), std::move(replacement));
    EXPECT_EQ(&Engine::AudioOutput::Of(test.GetWorld()), installed);
}

}  // namespace
