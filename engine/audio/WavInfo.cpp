/*
 * Finds the format and the sound data of a WAV file from its opening bytes. ReadWavInfo steps from
 * chunk to chunk, takes the format from "fmt " and returns at the first "data" chunk, which must
 * come later because frames are counted with that format. The bytes may be just the head of a
 * file: frames covers what is present, while dataBytes keeps the declared size so the caller can
 * work out the rest.
 */
#include "engine/audio/WavInfo.h"

#include <algorithm>

namespace Engine {

namespace {

// The caller makes sure four bytes are there. Going through unsigned char stops bytes from 0x80 up
// being sign-extended: 44 AC 00 00 in hex gives 0xAC44, which is 44100.
std::uint32_t Le32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

std::uint16_t Le16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

std::optional<WavInfo> ReadWavInfo(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return std::nullopt;
    WavInfo info;
    bool haveFormat = false;
    std::size_t at = 12;
    // Chunks: 4-byte id, 4-byte size, the body padded to an even length.
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint64_t size = Le32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > bytes.size()) return std::nullopt;
            const std::uint16_t format = Le16(bytes, body);
            if (format != kFormatPcm && format != kFormatFloat && format != kFormatExtensible) return std::nullopt;
            info.channels = Le16(bytes, body + 2);
            info.sampleRate = Le32(bytes, body + 4);
            info.bitsPerSample = Le16(bytes, body + 14);
            // A zero here would leave no usable frame size or duration.
            if (info.channels == 0 || info.sampleRate == 0 || info.bitsPerSample == 0 || info.bitsPerSample % 8 != 0) {
                return std::nullopt;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return std::nullopt;
            const std::uint64_t present = std::min<std::uint64_t>(size, bytes.size() - body);
            info.frames = present / info.FrameBytes();
            info.dataOffset = body;
            info.dataBytes = size;
            return info;
        }
        // A body at 20 with size 5 is followed by one padding byte, so the next chunk starts at
        // 26.
        const std::uint64_t next = body + size + (size & 1u);
        if (next > bytes.size()) break;
        at = static_cast<std::size_t>(next);
    }
    return std::nullopt;
}

}  // namespace Engine
