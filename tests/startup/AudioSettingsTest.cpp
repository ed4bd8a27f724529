// The settings pop-up's switches, reached from the start screen of the shipped game,
// drive the real services and outlive the process: music switched off stays off after
// a restart, and the mixer comes back on the effects-only snapshot.

#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/CoreRegistration.h"
#include "core/audio/AudioChannel.h"
#include "core/audio/AudioManager.h"
#include "core/haptics/HapticsManager.h"
#include "core/registry/Zezarude.h"
#include "core/ui/PopUpSettings.h"
#include "core/ui/SettingsButton.h"
#include "engine/animation/AnimationRegistration.h"
#include "engine/audio/AudioOutput.h"
#include "engine/log/Log.h"
#include "engine/paths/PathRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRegistration.h"
#include "engine/world/Platform.h"
#include "game/GameRegistration.h"
#include "game/config/ConfigParams.h"
#include "startup/Bootstrap.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

// The stored bucket decoded here, by the standards (Base64, gzip), not by our codec.
std::string DecodeBase64(std::string_view text) {
    // A character's position is its six-bit value, from 'A' as 0 to '/' as 63.
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (const char c : text) {
        // Padding carries no data, so decoding ends at the first '='.
        if (c == '=') break;
        const std::size_t index = kAlphabet.find(c);
        // A character outside the alphabet discards everything decoded so far, so damaged text
        // gives an empty result and not half a one.
        if (index == std::string_view::npos) return {};
        buffer = (buffer << 6) | static_cast<unsigned>(index);
        bits += 6;
        // A byte comes out as soon as eight bits are waiting. For "TW" the values 19 and 22 make
        // 19 * 64 + 22 = 1238 with 12 bits; 4 stay behind and 1238 >> 4 is 77, the letter 'M'.
        if (bits >= 8) {
            bits -= 8;
            // The buffer still holds bits of bytes already written, and the mask cuts them off.
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

std::string Gunzip(const std::string& bytes) {
    z_stream stream{};
    // Adding 16 to the window size tells zlib to expect a gzip header and trailer in place of its
    // own format.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return {};
    // Everything is unpacked in one call into 64 KiB. Longer content would not reach the end of
    // the stream and would come back as an empty string.
    std::string out(1 << 16, '\0');
    stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    // Cut to the bytes really written, or the text would end in a run of zeros.
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return result == Z_STREAM_END ? out : std::string();
}

// Reads the preference as plain text and takes the value after the marker up to the next quote,
// which works because Base64 contains no quotes. A missing entry or marker gives an empty string,
// and the caller's searches then fail.
std::string StoredAudioBucket(const Engine::PreferenceStore& prefs) {
    const std::string stored = prefs.GetString("Audio");
    const std::string marker = R"("data":")";
    const std::size_t at = stored.find(marker);
    if (at == std::string::npos || stored.size() < at + marker.size() + 2) return {};
    const std::size_t start = at + marker.size();
    return Gunzip(DecodeBase64(std::string_view(stored).substr(start, stored.find('"', start) - start)));
}

class AudioSettingsTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, as the type registrations serve every world
    // launched afterwards.
    static void SetUpTestSuite() {
        Engine::RegisterPathTypes();
        Engine::RegisterPhysicsTypes();
        Engine::RegisterUITypes();
        Engine::RegisterAnimationTypes();
        ZBCore::RegisterCoreTypes();
        ZBCore::RegisterStartupTypes();
        ZBGameplay::RegisterGameTypes();
    }
    // The instance is static and would otherwise carry over from one test to the next, so it is
    // cleared on both sides.
    void SetUp() override { ZBGameplay::ConfigParams::SetInstance(nullptr); }
    void TearDown() override { ZBGameplay::ConfigParams::SetInstance(nullptr); }

    std::unique_ptr<TestSupport::TestWorld> Launch() {
        auto world = std::make_unique<TestSupport::TestWorld>(TestSupport::SourceDir() / "content", 0);
        world->GetWorld().SetPlatform(&m_platform);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_NE(world->GetWorld().LoadScene("Main"), nullptr);
        world->Step(5);
        return world;
    }

    // Presses the button through its component, not through pointer input, then steps one frame. A
    // failed assertion leaves only this helper; the test itself goes on.
    static void Click(TestSupport::TestWorld& world, const char* object) {
        Engine::GameObject* found = world.Find(object);
        ASSERT_NE(found, nullptr) << object;
        ASSERT_NE(found->GetComponent<Engine::Button>(), nullptr) << object;
        found->GetComponent<Engine::Button>()->Click();
        world.Step();
    }

    // Belongs to the fixture and not to a world, so it plays the part of the device's storage that
    // remains when the game is restarted.
    std::unique_ptr<Engine::PreferenceStore> m_prefs = Engine::PreferenceStore::InMemory();
    Engine::DeviceFacts m_facts = [] {
        Engine::DeviceFacts facts;
        facts.systemMemoryMB = 4096;
        return facts;
    }();
    Engine::Device m_device{m_facts};
    // Each test its own data folder: tests run in parallel, and a shared one makes them race on the same files.
    TestSupport::TempDir m_dataFolder;
    // Declared last because it is built from the folder, the preferences and the device above it,
    // and it is destroyed before them.
    Engine::Platform m_platform{m_dataFolder.Path(), m_prefs.get(), &m_device};
};

TEST_F(AudioSettingsTest, MusicSwitchedOffInThePopUpStaysOffAfterARestart) {
    {
        // The inner block is the first run of the game. Its world is destroyed at the closing
        // brace, which is why the audio service is gone right after it.
        auto world = Launch();
        ZBCore::AudioAccess* audio = ZBCore::Zezarude::Audio();
        ASSERT_TRUE(audio && audio->HasService());
        // The starting state matters: a toggle only flips, so one click means "off" only if the
        // switch was on before.
        EXPECT_TRUE(audio->MusicEnabled());
        EXPECT_TRUE(ZBCore::Zezarude::Haptics()->GetSupported());

        Click(*world, "SettingsButton");
        ASSERT_NE(world->Find("PopUpSettings"), nullptr) << "the start screen's button opens the pop-up";
        Click(*world, "MusicToggle");
        Click(*world, "HapticsToggle");
        EXPECT_FALSE(audio->MusicEnabled());
        EXPECT_TRUE(audio->SFXEnabled());
        EXPECT_FALSE(ZBCore::Zezarude::Haptics()->GetEnabled());
        world->GetWorld().Quit();
    }
    EXPECT_EQ(ZBCore::Zezarude::Audio(), nullptr);

    // Looks at what was stored and not at a service, so a write that failed cannot be hidden by a
    // value still in memory.
    const std::string bucket = StoredAudioBucket(*m_prefs);
    EXPECT_NE(bucket.find(R"("MUSIC_ENABLED":0)"), std::string::npos) << bucket;
    EXPECT_NE(bucket.find(R"("SFX_ENABLED":1)"), std::string::npos) << bucket;

    // A new world on the same preferences and data folder; nothing else links it to the first run.
    auto world = Launch();
    ZBCore::AudioAccess* audio = ZBCore::Zezarude::Audio();
    ASSERT_TRUE(audio && audio->HasService());
    EXPECT_FALSE(audio->MusicEnabled());
    EXPECT_TRUE(audio->SFXEnabled());
    EXPECT_FALSE(ZBCore::Zezarude::Haptics()->GetEnabled());
    EXPECT_EQ(audio->GetAudioManager()->Mixer()->CurrentSnapshot(), "SFXOnly");
    const Engine::GameObject* musicChannel = world->Find("Music Channel (1)");
    ASSERT_NE(musicChannel, nullptr);
    const Engine::AudioOutput& output = Engine::AudioOutput::Of(world->GetWorld());
    const auto* channel = musicChannel->GetComponent<ZBAudio::AudioChannel>();
    ASSERT_NE(channel, nullptr);
    // The volume is read at the output, by the channel's mixer group, which shows that the switch
    // reaches the sound and not just the flag.
    EXPECT_FLOAT_EQ(output.GroupVolume(channel->GetAudioMixerGroup().id), 0.0f) << "music is silent";
    const auto* sfx = world->Find("SFX Channel (2)")->GetComponent<ZBAudio::AudioChannel>();
    // The counter-check: effects stay at full volume, so the silence above is not caused by
    // everything being muted.
    EXPECT_FLOAT_EQ(output.GroupVolume(sfx->GetAudioMixerGroup().id), 1.0f);
    world->GetWorld().Quit();
}

}  // namespace
