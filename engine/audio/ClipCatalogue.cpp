/*
 * Tells whether a clip can be played and, for WAV, how long it lasts. Find turns the clip's name
 * into a file path, reads the head of the file and combines what ReadWavInfo finds there with the
 * file's size. Each answer, failures included, is stored under the clip's name, so a file added or
 * changed later is not noticed by the same catalogue.
 */
#include "engine/audio/ClipCatalogue.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/audio/WavInfo.h"
#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"
#include "engine/log/Quoted.h"

namespace Engine {

namespace {

constexpr std::string_view kTag = "Audio";
// A header is at the start; a file this big is not read further.
constexpr std::streamsize kHeaderBytes = std::streamsize{64} * 1024;

std::optional<std::string> ReadHead(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(kHeaderBytes), '\0');
    // A file shorter than the buffer puts the stream in a failed state, which does no harm: gcount
    // still tells how many bytes arrived, and the resize drops the unused rest.
    in.read(bytes.data(), kHeaderBytes);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

}  // namespace

const ClipCatalogue::Entry& ClipCatalogue::Find(std::string_view clip) {
    if (const auto known = m_entries.find(clip); known != m_entries.end()) return known->second;
    Entry entry;
    // An invalid path skips the disk and is stored as not playable.
    if (ContentLibrary::IsValidResourcePath(clip)) {
        const std::filesystem::path base = m_contentRoot / "resources" / std::string(clip);
        std::error_code error;
        std::filesystem::path wav = base;
        // Appending keeps the whole clip name; replace_extension would cut off anything after a
        // dot in it.
        wav += ".wav";
        std::filesystem::path ogg = base;
        ogg += ".ogg";
        // The .wav wins when both files exist.
        if (std::filesystem::is_regular_file(wav, error)) {
            const std::optional<std::string> head = ReadHead(wav);
            std::optional<WavInfo> info = head ? ReadWavInfo(*head) : std::nullopt;
            if (info) {
                // Only the head was read: the data chunk's size and the file's size tell the rest.
                const std::uint64_t fileSize = std::filesystem::file_size(wav, error);
                // With data at offset 44 in a file of 176444 bytes, 176400 are in the file; at 4
                // bytes a frame that is 44100 frames, one second at 44100 Hz. A header claiming
                // more is cut to what the file holds, and a failed size query counts as 0 bytes.
                const std::uint64_t inFile = !error && fileSize > info->dataOffset ? fileSize - info->dataOffset : 0;
                info->frames = std::min(info->dataBytes, inFile) / info->FrameBytes();
            }
            if (info) {
                entry.playable = true;
                entry.length = info->DurationSeconds();
            } else {
                Log::Error(kTag,
                           "cannot read sound " + Quoted(wav.string()) + " (not a PCM WAV file); it stays silent");
            }
        } else if (std::filesystem::is_regular_file(ogg, error)) {
            // For Ogg, being able to open the file is enough, and the length stays unset.
            entry.playable = ReadHead(ogg).has_value();
            if (!entry.playable) Log::Error(kTag, "cannot read sound " + Quoted(ogg.string()) + "; it stays silent");
        } else {
            Log::Error(kTag,
                       "sound " + Quoted(clip) + " not found (no " + base.string() + ".wav or .ogg); it stays silent");
        }
    }
    // Map entries do not move when others are added, so the returned reference lasts as long as
    // the catalogue.
    return m_entries.emplace(std::string(clip), entry).first->second;
}

}  // namespace Engine
