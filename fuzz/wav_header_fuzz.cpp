// Sound file heads -> the WAV header reader that tells a clip's length headless. Any
// header it accepts describes a playable layout, and the frames it counts fit in the
// bytes it was given.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/WavInfo.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::SilenceLog();
    const std::string_view bytes = FuzzSupport::AsText(data, size);
    const auto info = Engine::ReadWavInfo(bytes);
    if (!info) return 0;
    FuzzSupport::Expect(
        info->channels > 0 && info->sampleRate > 0 && info->bitsPerSample % 8 == 0 && info->bitsPerSample > 0,
        "an accepted header has no channels, no rate or partial bytes per sample", "");
    FuzzSupport::Expect(info->dataOffset <= size, "the data chunk starts past the bytes", "");
    FuzzSupport::Expect(info->frames * info->FrameBytes() <= size - info->dataOffset,
                        "more frames counted than the bytes hold", std::to_string(info->frames));
    return 0;
}
