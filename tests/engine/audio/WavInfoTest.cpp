// The WAV header reader that tells a clip's length without decoding it.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/WavInfo.h"
#include "tests/support/WavBytes.h"

namespace {

TEST(WavInfoTest, ReadsTheLengthOfPcmFilesAndRefusesBrokenHeaders) {
    const std::string good = TestSupport::WavBytes(0.5, 16000, 2);
    const auto info = Engine::ReadWavInfo(good);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->sampleRate, 16000u);
    EXPECT_EQ(info->frames, 8000u);
    EXPECT_DOUBLE_EQ(info->DurationSeconds(), 0.5);

    // A chunk before "fmt " (odd-sized, so padded) is skipped.
    std::string withList = good.substr(0, 12) + std::string("LIST\x03\0\0\0abc\0", 12) + good.substr(12);
    ASSERT_TRUE(Engine::ReadWavInfo(withList).has_value());
    EXPECT_EQ(Engine::ReadWavInfo(withList)->frames, 8000u);

    // Only the head of the file: the frames read are counted, the declared size kept.
    const auto head = Engine::ReadWavInfo(good.substr(0, 44 + 400));
    ASSERT_TRUE(head.has_value());
    EXPECT_EQ(head->frames, 100u);
    EXPECT_EQ(head->dataBytes, 32000u);
    EXPECT_EQ(head->dataOffset, 44u);

    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string noChannels = good;
    noChannels[22] = 0;
    std::string compressed = good;
    compressed[20] = 2;  // ADPCM
    std::string oddBits = good;
    oddBits[34] = 12;
    std::string hugeChunk = good.substr(0, 12) + std::string("junk\xff\xff\xff\xff", 8);
    const Case bad[] = {
        {"empty", ""},
        {"not RIFF", "RIFX" + good.substr(4)},
        {"not WAVE", good.substr(0, 8) + "AVI " + good.substr(12)},
        {"data before fmt", good.substr(0, 12) + good.substr(36)},
        {"truncated fmt", good.substr(0, 30)},
        {"no channels", noChannels},
        {"compressed", compressed},
        {"12-bit samples", oddBits},
        {"a chunk larger than the file", hugeChunk},
    };
    for (const Case& c : bad) EXPECT_FALSE(Engine::ReadWavInfo(c.bytes).has_value()) << c.what;
}

}  // namespace
