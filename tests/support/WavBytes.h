#pragma once
// A small PCM WAV file in memory, for tests that need a clip of a known length.

#include <cstdint>
#include <string>

namespace TestSupport {

// `seconds` of 16-bit silence at `sampleRate` Hz with `channels` channels.
std::string WavBytes(double seconds, std::uint32_t sampleRate = 8000, std::uint16_t channels = 1);

}  // namespace TestSupport
