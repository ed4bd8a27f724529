/*
 * Builds a silent 16-bit PCM WAV in memory by appending little-endian header fields and zeroed
 * samples to a string.
 */
#include "tests/support/WavBytes.h"

namespace TestSupport {

namespace {
void Put32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}
void Put16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}
}  // namespace

std::string WavBytes(double seconds, std::uint32_t sampleRate, std::uint16_t channels) {
    const auto frames = static_cast<std::uint32_t>(seconds * sampleRate);
    const std::uint32_t dataBytes = frames * channels * 2u;
    std::string out = "RIFF";
    // The RIFF size leaves out the first 8 of the 44 header bytes. One second of mono at 8000 Hz
    // has 16000 data bytes, giving 16036.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, sampleRate);
    Put32(out, sampleRate * channels * 2u);
    Put16(out, static_cast<std::uint16_t>(channels * 2u));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    out.append(dataBytes, '\0');
    return out;
}

}  // namespace TestSupport
