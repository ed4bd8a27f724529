// The content mixer: groups made on the output in order, snapshots that set every
// group's volume (unnamed groups back to full), and bad assets reported.

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/log/Log.h"

namespace {

Engine::AudioMixerAsset Asset() {
    // Each group is a name and its parent, listed parent first because groups are made in order.
    // "Odd" names a group that doesn't exist, which is reported when a mixer is built, without any
    // transition to it.
    return {.groups = {{"Master", ""}, {"Music", "Master"}, {"SFX", ""}, {"Voices", "SFX"}},
            .snapshots = {{"All", {}}, {"Quiet", {{"Music", 0.0f}, {"SFX", 0.25f}}}, {"Odd", {{"Nobody", 0.5f}}}}};
}

TEST(AudioMixerTest, SnapshotsSetEveryGroupAndSilenceReachesTheSources) {
    Engine::SilentAudioOutput output;
    Engine::AudioMixer mixer(output, Asset());
    ASSERT_EQ(mixer.Groups().size(), 4u);
    EXPECT_EQ(mixer.Groups()[0].id, Engine::kMasterMixerGroup);
    EXPECT_EQ(mixer.Groups()[2].name, "SFX");
    const Engine::MixerGroupId music = *mixer.FindGroup("Music");
    const Engine::MixerGroupId sfx = *mixer.FindGroup("SFX");
    const Engine::MixerGroupId voices = *mixer.FindGroup("Voices");
    EXPECT_TRUE(mixer.CurrentSnapshot().empty());

    ASSERT_TRUE(mixer.TransitionTo("Quiet"));
    EXPECT_EQ(mixer.CurrentSnapshot(), "Quiet");
    EXPECT_FLOAT_EQ(output.GroupVolume(music), 0.0f);
    EXPECT_FLOAT_EQ(output.GroupVolume(sfx), 0.25f);
    // Quiet doesn't name Voices, so its own volume is full even though its parent SFX is at 0.25.
    // GroupVolume gives a group's own setting, not the product down the tree.
    EXPECT_FLOAT_EQ(output.GroupVolume(voices), 1.0f);

    // What a source in a child group is heard at follows its parents.
    Engine::AudioMixState state;
    // Rebuilds the SFX and Voices branch in a separate mix state to get the product: 1 * 0.25 * 1
    // = 0.25.
    const Engine::MixerGroupId a = state.CreateGroup("SFX", Engine::kMasterMixerGroup);
    const Engine::MixerGroupId b = state.CreateGroup("Voices", a);
    state.SetGroupVolume(a, output.GroupVolume(sfx));
    EXPECT_FLOAT_EQ(state.EffectiveGroupVolume(b), 0.25f);

    // "All" lists no volumes, so this brings Music back from silence and SFX back from 0.25.
    ASSERT_TRUE(mixer.TransitionTo("All"));
    EXPECT_FLOAT_EQ(output.GroupVolume(music), 1.0f);
    EXPECT_FLOAT_EQ(output.GroupVolume(sfx), 1.0f);

    Engine::LogCapture log;
    // A failed transition must leave the current snapshot as it was.
    EXPECT_FALSE(mixer.TransitionTo("Missing"));
    EXPECT_EQ(mixer.CurrentSnapshot(), "All");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Missing"));
}

TEST(AudioMixerTest, BadGroupsAndSnapshotsAreReportedAndSkipped) {
    Engine::LogCapture log;
    Engine::SilentAudioOutput output;
    Engine::AudioMixerAsset asset = Asset();
    asset.groups.push_back({"Music", ""});        // named twice
    asset.groups.push_back({"Orphan", "Later"});  // parent not made yet
    asset.snapshots.push_back({"All", {}});       // named twice
    Engine::AudioMixer mixer(output, asset);
    // The four original groups plus Orphan: the second Music is dropped, while a group with an
    // unknown parent is still made.
    EXPECT_EQ(mixer.Groups().size(), 5u);
    EXPECT_TRUE(mixer.FindGroup("Orphan").has_value());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "named twice"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Later"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Nobody"));

    // Even an empty asset yields the master group, so a mixer's group list has an entry to start
    // from.
    Engine::AudioMixer empty(output, {});
    ASSERT_EQ(empty.Groups().size(), 1u);
    EXPECT_EQ(empty.Groups()[0].name, "Master");
}

}  // namespace
