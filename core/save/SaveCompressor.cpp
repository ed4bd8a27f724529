/*
 * Turns text into gzip data with one zlib stream and one output buffer, both kept between calls.
 * The first call sets the stream up and later calls reset it. Each call then compresses everything
 * in a single deflate pass.
 */
#include "core/save/SaveCompressor.h"

#include <zlib.h>

namespace ZBCore {
namespace {
constexpr int kLevel = 6;
constexpr int kGzipWindowBits = 15 + 16;  // 32 KiB window, gzip header and trailer
constexpr int kMemLevel = 8;
}  // namespace

SaveCompressor::SaveCompressor() = default;

SaveCompressor::~SaveCompressor() {
    // Only a stream that was initialised may be ended.
    if (m_ready) deflateEnd(m_stream.get());
}

std::span<const std::uint8_t> SaveCompressor::Compress(std::string_view text) {
    if (!m_ready) {
        if (!m_stream) m_stream = std::make_unique<z_stream_s>();
        *m_stream = z_stream_s{};
        // After a failure m_ready stays false, so the next call tries the setup again.
        if (deflateInit2(m_stream.get(), kLevel, Z_DEFLATED, kGzipWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
            return {};
        }
        m_ready = true;
    } else if (deflateReset(m_stream.get()) != Z_OK) {
        return {};
    }
    z_stream_s& stream = *m_stream;
    const std::size_t bound = deflateBound(&stream, static_cast<uLong>(text.size()));
    if (bound > m_capacity) {
        m_out = std::make_unique_for_overwrite<std::uint8_t[]>(bound);
        m_capacity = bound;
    }
    stream.next_in = reinterpret_cast<const Bytef*>(text.data());
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = m_out.get();
    stream.avail_out = static_cast<uInt>(bound);
    const int result = deflate(&stream, Z_FINISH);
    // Anything but Z_STREAM_END means the gzip stream is incomplete.
    if (result != Z_STREAM_END) return {};
    return {m_out.get(), static_cast<std::size_t>(stream.total_out)};
}

}  // namespace ZBCore
