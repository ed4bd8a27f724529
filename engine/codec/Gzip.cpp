/*
 * Packs and unpacks gzip data in memory with zlib. Compress and Decompress pass output through a
 * fixed chunk because its size is not known beforehand, while DecompressExactly inflates straight
 * into a buffer of the announced size. Success in each case means zlib reported the end of the
 * stream, and the decompressors also require that no input is left over.
 */
#include "engine/codec/Gzip.h"

#include <zlib.h>

namespace Engine::Gzip {
namespace {
constexpr int kGzipWindowBits = 15 + 16;  // 32 KiB window, gzip header and trailer
}

std::optional<std::vector<std::uint8_t>> Compress(std::span<const std::uint8_t> bytes, int level) {
    std::vector<std::uint8_t> out;
    if (!CompressAppend(bytes, out, level)) return std::nullopt;
    return out;
}

bool CompressAppend(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& out, int level) {
    // Zeroed so that zlib uses its own allocation functions.
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    const std::size_t start = out.size();
    // Through a chunk rather than into a buffer of the worst-case size, which would be
    // zeroed (and its pages touched) in full for a stream that is mostly far smaller.
    std::uint8_t chunk[16384];
    stream.next_in = bytes.data();
    stream.avail_in = static_cast<uInt>(bytes.size());
    out.reserve(start + bytes.size() / 3 + sizeof(chunk));
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        result = deflate(&stream, Z_FINISH);
        // Z_OK here means the chunk filled up before the stream was finished, so the loop goes
        // round with an empty chunk. Z_STREAM_END still brings output, which is appended before
        // the loop stops.
        if (result != Z_OK && result != Z_STREAM_END) break;
        out.insert(out.end(), chunk, chunk + (sizeof(chunk) - stream.avail_out));
    }
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        // Takes back partial output, so on failure the caller's earlier content is all that
        // remains.
        out.resize(start);
        return false;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> Decompress(std::span<const std::uint8_t> bytes, std::size_t maxSize) {
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) return std::nullopt;
    std::vector<std::uint8_t> out;
    std::uint8_t chunk[16384];
    stream.next_in = bytes.data();
    stream.avail_in = static_cast<uInt>(bytes.size());
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) break;
        out.insert(out.end(), chunk, chunk + (sizeof(chunk) - stream.avail_out));
        // Checked after each chunk, so a small input that expands hugely is stopped at most one
        // chunk past maxSize. Output of exactly maxSize is accepted.
        if (out.size() > maxSize) {
            result = Z_MEM_ERROR;
            break;
        }
        // Room left in the chunk shows that zlib has nothing more to give. With a full chunk,
        // output may still be pending even though the input is used up, so another round is
        // needed.
        if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            result = Z_BUF_ERROR;  // input ended before the stream did
            break;
        }
    }
    // Bytes after the end of the stream, a second gzip member included, make the whole input fail.
    const bool trailing = stream.avail_in != 0;
    inflateEnd(&stream);
    if (result != Z_STREAM_END || trailing) return std::nullopt;
    return out;
}

std::optional<std::vector<std::uint8_t>> DecompressExactly(std::span<const std::uint8_t> bytes, std::size_t size) {
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) return std::nullopt;
    std::vector<std::uint8_t> out(size);
    stream.next_in = bytes.data();
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(size);
    int result = inflate(&stream, Z_FINISH);
    if ((result == Z_OK || result == Z_BUF_ERROR) && stream.avail_out == 0) {
        // Full, but the stream may still end without another byte (its trailer).
        std::uint8_t spare = 0;
        // Gives zlib one byte of room to read on to the trailer. If that byte gets written, the
        // data is longer than size.
        stream.next_out = &spare;
        stream.avail_out = 1;
        result = inflate(&stream, Z_FINISH);
        if (stream.avail_out == 0) result = Z_DATA_ERROR;  // longer than announced
    }
    // The total is compared as well, because a shorter stream also ends properly but would leave
    // zeros at the end of out.
    const bool complete = result == Z_STREAM_END && stream.avail_in == 0 && stream.total_out == size;
    inflateEnd(&stream);
    if (!complete) return std::nullopt;
    return out;
}

}  // namespace Engine::Gzip
