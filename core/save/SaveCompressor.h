#pragma once
// Gzip compression for the buckets of one save pass. zlib sets up about 256 KiB of
// state per stream; keeping one stream for the whole pass (reset between buckets)
// pays that once instead of once per bucket.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

struct z_stream_s;

namespace ZBCore {

class SaveCompressor {
public:
    SaveCompressor();
    ~SaveCompressor();
    SaveCompressor(const SaveCompressor&) = delete;
    SaveCompressor& operator=(const SaveCompressor&) = delete;

    // One complete gzip stream of `text`, valid until the next call; empty only when
    // zlib fails (out of memory).
    std::span<const std::uint8_t> Compress(std::string_view text);

private:
    std::unique_ptr<z_stream_s> m_stream;  // set up on first use
    bool m_ready = false;
    // Grown as needed and never cleared: zlib writes every byte it hands back.
    std::unique_ptr<std::uint8_t[]> m_out;
    std::size_t m_capacity = 0;
};

}  // namespace ZBCore
