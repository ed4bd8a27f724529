#pragma once
// What the header of a RIFF/WAVE file says about its sound: enough to know how long a
// clip plays without decoding it (the silent output needs nothing more). Only PCM and
// IEEE-float data are understood; anything else, and every truncated or inconsistent
// header, reads as none.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

struct WavInfo {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint64_t frames = 0;      // sample frames of the data chunk within the bytes read
    std::uint64_t dataOffset = 0;  // where the data chunk's body starts
    std::uint64_t dataBytes = 0;   // the data chunk's size as its header gives it
    std::uint32_t FrameBytes() const { return static_cast<std::uint32_t>(channels) * (bitsPerSample / 8u); }

    double DurationSeconds() const { return sampleRate ? static_cast<double>(frames) / sampleRate : 0.0; }
};

// `bytes` may be only the head of the file: `frames` counts what is there, and
// `dataOffset`/`dataBytes` let a caller that knows the file size count the rest.
std::optional<WavInfo> ReadWavInfo(std::string_view bytes);

}  // namespace Engine
