// Sound through SDL_mixer on SDL's dummy audio driver: clips by resource path, their
// length, playing and stopping, a delayed start, and a missing clip reported once
// while the rest plays on.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/desktop/SoundOutput.h"
#include "engine/log/Log.h"
#include "tests/support/TempDir.h"

namespace {

// Shifts the lowest byte out first, so the file comes out the same whatever the byte order of the
// host: 44100 is 0xAC44 and goes out in four bytes as 44 AC 00 00.
void WriteLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit 44.1 kHz tone of `seconds`.
void WriteTone(const std::filesystem::path& file, double seconds) {
    // An ofstream does not create missing folders, so without this the open would fail and the
    // writes below would go nowhere.
    std::filesystem::create_directories(file.parent_path());
    const auto frames = static_cast<std::uint32_t>(seconds * 44100.0);
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 more header bytes plus two per frame. Two
    // seconds are 88200 frames, so 176400 data bytes and 176436 here.
    WriteLittleEndian(out, 36 + frames * 2, 4);
    out.write("WAVEfmt ", 8);
    WriteLittleEndian(out, 16, 4);
    WriteLittleEndian(out, 1, 2);  // PCM
    WriteLittleEndian(out, 1, 2);  // mono
    WriteLittleEndian(out, 44100, 4);
    WriteLittleEndian(out, 44100 * 2, 4);
    WriteLittleEndian(out, 2, 2);
    WriteLittleEndian(out, 16, 2);
    out.write("data", 4);
    WriteLittleEndian(out, frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto sample = static_cast<std::int16_t>(8000.0 * std::sin(i * 0.06));
        // Going through uint16_t keeps the two's complement bits of a negative sample: -2 becomes
        // 0xFFFE and is stored as FE FF.
        WriteLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    }
}

class SoundOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads the driver name when its audio starts, so this has to come before Open.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        WriteTone(m_content / "resources" / "Sounds" / "Tone.wav", 2.0);
        std::filesystem::create_directories(m_content / "resources" / "Sounds");
        std::ofstream(m_content / "resources" / "Sounds" / "Broken.wav") << "not a sound";
        m_output = Engine::Desktop::SoundOutput::Open(m_content.Path());
        // Open hands back the AudioOutput interface; the cast proves that the SDL implementation
        // is behind it. A fatal failure here also keeps the test body from running on a null
        // output.
        ASSERT_NE(dynamic_cast<Engine::Desktop::SoundOutput*>(m_output.get()), nullptr)
            << "the dummy sound device did not open";
    }

    // Declared before the output, so it is destroyed after it and the clip files outlast their
    // reader.
    TestSupport::TempDir m_content;
    std::unique_ptr<Engine::AudioOutput> m_output;
};

TEST_F(SoundOutputTest, PlaysStopsAndDelaysClipsByPath) {
    Engine::AudioOutput& output = *m_output;
    ASSERT_TRUE(output.ClipLength("Sounds/Tone").has_value());
    EXPECT_NEAR(*output.ClipLength("Sounds/Tone"), 2.0, 0.01);

    const Engine::MixerGroupId music = output.CreateMixerGroup("Music");
    const Engine::AudioSourceId source = output.CreateSource();
    output.SetSourceSettings(source, {.volume = 0.5f, .pitch = 1.25f, .group = music});
    output.SetGroupVolume(music, 0.5f);
    output.Play(source, "Sounds/Tone");
    EXPECT_TRUE(output.IsPlaying(source));
    output.Stop(source);
    EXPECT_FALSE(output.IsPlaying(source));

    output.Play(source, "Sounds/Tone", 0.5);
    // 0.25 s of the 0.5 s delay have passed here; the next update brings the total to 0.55 s, past
    // the start.
    output.Update(0.25);
    EXPECT_TRUE(output.IsPlaying(source)) << "waiting out its delay counts as playing";
    output.Update(0.3);
    EXPECT_TRUE(output.IsPlaying(source));
    output.DestroySource(source);
    Engine::LogCapture quiet;
    EXPECT_FALSE(output.IsPlaying(source));
}

TEST_F(SoundOutputTest, UnreadableClipsAreReportedOnceAndTheRestPlaysOn) {
    Engine::LogCapture log;
    Engine::AudioOutput& output = *m_output;
    const Engine::AudioSourceId first = output.CreateSource();
    const Engine::AudioSourceId second = output.CreateSource();
    // The first clip has no file and the second has one that cannot be decoded. Play and
    // PlayOneShot must share the memory of what was reported, as three attempts may log one error.
    for (const char* clip : {"Sounds/Missing", "Sounds/Broken"}) {
        output.Play(first, clip);
        output.Play(first, clip);
        output.PlayOneShot(first, clip);
        EXPECT_FALSE(output.IsPlaying(first)) << clip;
        std::size_t reports = 0;
        for (const Engine::LogLine& line : log.Lines()) {
            // The capture keeps the lines of both passes, so matching on the clip's path keeps the
            // first clip's report out of the second count.
            reports += line.level == Engine::LogLevel::Error && line.message.find(clip) != std::string::npos;
        }
        EXPECT_EQ(reports, 1u) << clip;
    }
    output.Play(second, "Sounds/Tone");
    EXPECT_TRUE(output.IsPlaying(second));
}

}  // namespace
