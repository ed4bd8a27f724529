// The audio service on a headless world: channels per mixer group, the switches and
// their snapshots, playing with its waits and fades, and the faults that play nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/audio/AudioChannel.h"
#include "core/audio/AudioInterface.h"
#include "core/audio/AudioManager.h"
#include "core/audio/AudioRegistration.h"
#include "core/save/SaveDataManager.h"
#include "core/save/buckets/BucketAudio.h"
#include "engine/audio/AudioOutput.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "tests/support/WavBytes.h"
#include "tests/support/WorldFixture.h"

namespace {

using ZBAudio::AudioManager;

// Each test gets its own world, in-memory preferences and save data, so a switch set in one test
// cannot reach the next.
class AudioManagerTest : public TestSupport::WorldFixture {
protected:
    AudioManagerTest() {
        ZBAudio::RegisterAudioTypes();
        // The lengths, 0.5 s and 2.0 s, are what the StepSeconds calls in the tests are measured
        // against. Changing one means working through those times again.
        WriteResource("Sounds/Short", TestSupport::WavBytes(0.5), ".wav");
        WriteResource("Sounds/Long", TestSupport::WavBytes(2.0), ".wav");
        EXPECT_TRUE(m_save.Initialise(nullptr));
        m_interface = &Create("Interfaces").AddComponent<ZBAudio::AudioInterface>();
        // The order of the groups fixes the channel numbers the tests use: 0 is Master, 1 is Music
        // and 2 is SFX. A snapshot lists the groups it silences; a group it leaves out is expected
        // at volume 1, as the "All" case shows with its empty list.
        m_interface->m_audioMixer = std::make_shared<Engine::AudioMixerAsset>(
            Engine::AudioMixerAsset{.groups = {{"Master", ""}, {"Music", ""}, {"SFX", ""}},
                                    .snapshots = {{"All", {}},
                                                  {"None", {{"Music", 0.0f}, {"SFX", 0.0f}}},
                                                  {"MusicOnly", {{"SFX", 0.0f}}},
                                                  {"SFXOnly", {{"Music", 0.0f}}}}});
        // These names must match the snapshot names in the mixer above, since the switches select
        // a snapshot by name.
        m_interface->m_allSnapshot = "All";
        m_interface->m_noneSnapshot = "None";
        m_interface->m_musicSnapshot = "MusicOnly";
        m_interface->m_sfxSnapshot = "SFXOnly";
        m_interface->m_audioSoundList = std::make_shared<ZBAudio::AudioSoundList>();
    }

    // Managers made in one test share the interface and the save data, so a second one starts from
    // the switches the first one stored.
    std::unique_ptr<AudioManager> MakeManager() {
        auto manager = std::make_unique<AudioManager>(GetWorld(), &m_save);
        manager->Initialise(m_interface);
        return manager;
    }
    Engine::AudioOutput& Output() { return Engine::AudioOutput::Of(GetWorld()); }
    // Returns the settings as they are at the moment of the call. Ask again after each step or
    // Play instead of keeping the result.
    Engine::AudioSourceSettings Source(const AudioManager& audio, int channel) {
        return Output().SourceSettings(audio.GetAudioSourceForChannel(channel));
    }
    // The group that was found is dereferenced without a check, so the name must be one of the
    // three in the fixture's mixer.
    float GroupVolume(const AudioManager& audio, const char* group) {
        return Output().GroupVolume(*audio.Mixer()->FindGroup(group));
    }

    // Declared before m_save, which is built on a reference to the store. Members are destroyed in
    // reverse order, so the store also outlives the save data.
    std::unique_ptr<Engine::PreferenceStore> m_prefs = Engine::PreferenceStore::InMemory();
    ZBCore::SaveDataManager m_save{*m_prefs};
    ZBAudio::AudioInterface* m_interface = nullptr;
};

TEST_F(AudioManagerTest, ChannelsAreMadePerGroupAndKeptAcrossSceneLoads) {
    const auto audio = MakeManager();
    ASSERT_EQ(audio->ChannelCount(), 3);
    const char* names[] = {"Master Channel (0)", "Music Channel (1)", "SFX Channel (2)"};
    for (int i = 0; i < 3; ++i) {
        ZBAudio::AudioChannel* channel = audio->GetChannel(i);
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->GetGameObject().Name(), names[i]);
        // Living in the persistent scene is what keeps the channels through a scene load; the test
        // checks the scene and does not load another one.
        EXPECT_EQ(&channel->GetGameObject().GetScene(), &GetWorld().PersistentScene());
        EXPECT_EQ(Source(*audio, i).group, audio->Mixer()->Groups()[static_cast<std::size_t>(i)].id);
    }
    // Without an interface nothing is built and nothing fails.
    AudioManager bare(GetWorld(), nullptr);
    // With a null interface there is no mixer and no channel list, so channel 2 is out of range
    // for the calls below and they must still return normally.
    bare.Initialise(nullptr);
    EXPECT_EQ(bare.ChannelCount(), 0);
    bare.Play({"Sounds/Short"}, 2);
    bare.Stop(2);
    EXPECT_TRUE(bare.MusicEnabled());
}

TEST_F(AudioManagerTest, TheSwitchesPickTheSnapshotAndAreSaved) {
    const auto audio = MakeManager();
    EXPECT_TRUE(audio->MusicEnabled()) << "a fresh install has music";
    EXPECT_TRUE(audio->SFXEnabled());
    EXPECT_EQ(audio->Mixer()->CurrentSnapshot(), "All");

    struct Case {
        bool music, sfx;
        const char* snapshot;
        float musicVolume, sfxVolume;
    };
    // Each row sets both switches and only then checks, so the state between the two setters is
    // not tested. The first row starts from the fresh state with both on, and the rows together
    // cover the four combinations.
    const Case cases[] = {{false, true, "SFXOnly", 0, 1},
                          {true, true, "All", 1, 1},
                          {true, false, "MusicOnly", 1, 0},
                          {false, false, "None", 0, 0}};
    for (const Case& c : cases) {
        audio->SetMusicEnabled(c.music);
        audio->SetSFXEnabled(c.sfx);
        EXPECT_EQ(audio->Mixer()->CurrentSnapshot(), c.snapshot);
        EXPECT_FLOAT_EQ(GroupVolume(*audio, "Music"), c.musicVolume) << c.snapshot;
        EXPECT_FLOAT_EQ(GroupVolume(*audio, "SFX"), c.sfxVolume) << c.snapshot;
        // The default passed in is the opposite of the expected value. If the switch had not been
        // stored, the default would come back and the check would fail.
        EXPECT_EQ(m_save.GetBool(ZBCore::BucketAudio::MUSIC_ENABLED, "", !c.music), c.music);
        EXPECT_EQ(m_save.GetBool(ZBCore::BucketAudio::SFX_ENABLED, "", !c.sfx), c.sfx);
    }
    // A second service on the same save starts where the first left off.
    audio->SetMusicEnabled(false);
    audio->SetSFXEnabled(true);
    // The first manager is still alive here, so the values must already be in the save data rather
    // than being written when the manager is destroyed.
    const auto again = MakeManager();
    EXPECT_FALSE(again->MusicEnabled());
    EXPECT_EQ(again->Mixer()->CurrentSnapshot(), "SFXOnly");
}

TEST_F(AudioManagerTest, PlayingSetsTheSourceAndCallsBackWhenTheClipEnds) {
    const auto audio = MakeManager();
    int shortEnded = 0;
    int longEnded = 0;
    audio->Play(
        {"Sounds/Short", 0.5f}, 2, 0, true, false, [&] { ++shortEnded; }, 1.5f);
    // The clip plays on SFX, channel 2. Its own volume of 0.5 and the pitch of 1.5 given as the
    // last argument must both arrive at the source.
    EXPECT_TRUE(Output().IsPlaying(audio->GetAudioSourceForChannel(2)));
    EXPECT_FLOAT_EQ(Source(*audio, 2).volume, 0.5f);
    EXPECT_FLOAT_EQ(Source(*audio, 2).pitch, 1.5f);

    // Not forced while playing: nothing changes and its callback never runs.
    audio->Play({"Sounds/Long"}, 2, 0, false, false, [&] { ++longEnded; });
    // Long enough for the 2.0 s clip as well, so a count of 0 for it means the request was dropped
    // and not that its end is still to come.
    StepSeconds(2.5);
    EXPECT_EQ(shortEnded, 1);
    EXPECT_EQ(longEnded, 0);

    // A later clip's callback replaces the earlier one: the first wait calls it too.
    audio->Play({"Sounds/Short"}, 2, 0, true, false, [&] { ++shortEnded; });
    audio->Play({"Sounds/Long"}, 2, 0, true, false, [&] { ++longEnded; });
    // Two waits are now running on the channel, but it holds one callback, the long clip's. At 0.6
    // s the 0.5 s wait is over and calls that callback, giving 1. After 1.6 s more, 2.2 s in all,
    // the 2.0 s wait calls it again, giving 2. The short clip's count stays at the 1 it had
    // before.
    StepSeconds(0.6);
    EXPECT_EQ(longEnded, 1);
    StepSeconds(1.6);
    EXPECT_EQ(longEnded, 2);
    EXPECT_EQ(shortEnded, 1);

    // A delay counts samples at 44 100 Hz.
    audio->Play({"Sounds/Short"}, 1, 44100);
    // 44100 samples are 1 s, so the 0.5 s clip sounds from 1.0 s to 1.5 s. It is checked inside
    // that span at 1.2 s and after it at 1.6 s.
    StepSeconds(1.2);
    EXPECT_TRUE(Output().IsPlaying(audio->GetAudioSourceForChannel(1)));
    StepSeconds(0.4);
    EXPECT_FALSE(Output().IsPlaying(audio->GetAudioSourceForChannel(1)));
}

TEST_F(AudioManagerTest, VolumesComeFromTheClipAndTheBaseAndFadesWriteTheSourceOnly) {
    const auto audio = MakeManager();
    audio->GetChannel(1)->SetVolume(0.5f);
    // A duration of 0 sets the volume at once, without a step of the world. It leaves the base
    // volume of 0.5 alone, which is why the next Play gives 0.8 x 0.5 = 0.4.
    audio->SetChannelVolumeInTime(1, 0.2f, 0.0f);
    EXPECT_FLOAT_EQ(Source(*audio, 1).volume, 0.2f);
    audio->Play({"Sounds/Long", 0.8f}, 1, 0, true, true);
    EXPECT_FLOAT_EQ(Source(*audio, 1).volume, 0.4f) << "clip volume x base volume, not the 0.2 set before";
    EXPECT_TRUE(Source(*audio, 1).loop);

    audio->SetChannelVolumeInTime(1, 0.0f, 1.0f);
    // The fade runs from 0.4 to 0 over 1 s, so half way it should be near 0.2. A step of 0.05 s
    // moves it by 0.02, and the tolerance of 0.03 allows for being one step off. The next 0.6 s
    // carry it past the end, where it must be exactly 0.
    StepSeconds(0.5, 0.05);
    EXPECT_NEAR(Source(*audio, 1).volume, 0.2f, 0.03f);
    StepSeconds(0.6, 0.05);
    EXPECT_FLOAT_EQ(Source(*audio, 1).volume, 0.0f);
    // A new fade replaces a running one.
    audio->SetChannelVolumeInTime(1, 1.0f, 1.0f);
    // Stepping 1.5 s outlasts the 1 s fade to 1.0. Had that fade survived, it would have
    // overwritten the 0.5 set here.
    audio->SetChannelVolumeInTime(1, 0.5f, 0.0f);
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(Source(*audio, 1).volume, 0.5f);
}

TEST_F(AudioManagerTest, OneShotsOverlapAndOutOfRangeChannelsPlayAtThePoint) {
    const auto audio = MakeManager();
    Engine::LogCapture log;
    audio->Play({"Sounds/Long"}, 2);
    // The one-shot shares the channel's source, so its pitch of 2.0 shows on the source while the
    // long clip is still playing there.
    audio->PlayOneShot({"Sounds/Short", 0.5f}, 2, 0.5f, 2.0f);
    EXPECT_TRUE(Output().IsPlaying(audio->GetAudioSourceForChannel(2))) << "the channel's clip plays on";
    EXPECT_FLOAT_EQ(Source(*audio, 2).pitch, 2.0f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Debug, "one-shot Sounds/Short channel 2"));

    // Channel -1 (and any other outside the list) plays on a source of its own, which
    // is released after the clip; Stop outside the list does nothing.
    const Engine::AudioSourceId next = Output().CreateSource();
    audio->PlayOneShot({"Sounds/Short"}, ZBAudio::AudioManager::CHANNEL_ONESHOT);
    audio->Play({"Sounds/Short"}, 7);
    audio->Stop(7);
    // The source made just above serves as a marker. Sources are numbered in the order they are
    // created, so the one-shot on channel -1 has the next number and the Play on channel 7 the one
    // after.
    EXPECT_TRUE(Output().IsPlaying(next + 1));
    EXPECT_TRUE(Output().IsPlaying(next + 2));
    StepSeconds(0.7);
    // Cleared so that the error looked for below can only come from asking about the source that
    // was released.
    log.Clear();
    EXPECT_FALSE(Output().IsPlaying(next + 1));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "unknown audio source")) << "released";
}

TEST_F(AudioManagerTest, AClipThatCannotPlayLeavesTheChannelAsItWas) {
    const auto audio = MakeManager();
    audio->Play({"Sounds/Long", 0.7f}, 2, 0, true, true);
    Engine::LogCapture log;
    audio->Play({"", 0.1f}, 2);  // no clip
    // The refused request carried a volume of 0.1, so still reading 0.7 shows that nothing was
    // written to the source before the clip was turned down.
    EXPECT_FLOAT_EQ(Source(*audio, 2).volume, 0.7f);
    EXPECT_TRUE(Output().IsPlaying(audio->GetAudioSourceForChannel(2)));

    int called = 0;
    // Uses channel 1, which is idle, so IsPlaying below cannot be true because of the long clip on
    // channel 2. Each of the three calls starts its own wait, and the callbacks all raise the same
    // counter.
    for (int i = 0; i < 3; ++i) audio->Play({"Sounds/Nowhere"}, 1, 0, true, false, [&] { ++called; });
    EXPECT_FALSE(Output().IsPlaying(audio->GetAudioSourceForChannel(1)));
    std::size_t reports = 0;
    for (const Engine::LogLine& line : log.Lines()) {
        // Adds 1 for an error line that names the path and 0 for any other line.
        reports += line.level == Engine::LogLevel::Error && line.message.find("Sounds/Nowhere") != std::string::npos;
    }
    EXPECT_EQ(reports, 1u) << "logged once, with its path";
    // A clip that failed to load has no length to wait for, so two steps are enough for the three
    // waits to end.
    Step(2);
    EXPECT_EQ(called, 3) << "the game goes on: each wait still ends";
}

}  // namespace
