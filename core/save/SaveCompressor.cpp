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
    if (m_ready) deflateEnd(m_stream.get());
}

const std::vector<std::uint8_t>* SaveCompressor::Compress(std::string_view text) {
    if (!m_ready) {
        if (!m_stream) m_stream = std::make_unique<z_stream_s>();
        *m_stream = z_stream_s{};
        if (deflateInit2(m_stream.get(), kLevel, Z_DEFLATED, kGzipWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
            return nullptr;
        }
        m_ready = true;
    } else if (deflateReset(m_stream.get()) != Z_OK) {
        return nullptr;
    }
    z_stream_s& stream = *m_stream;
    m_out.resize(deflateBound(&stream, static_cast<uLong>(text.size())));
    stream.next_in = reinterpret_cast<const Bytef*>(text.data());
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = m_out.data();
    stream.avail_out = static_cast<uInt>(m_out.size());
    const int result = deflate(&stream, Z_FINISH);
    if (result != Z_STREAM_END) return nullptr;
    m_out.resize(stream.total_out);
    return &m_out;
}

}  // namespace ZBCore
