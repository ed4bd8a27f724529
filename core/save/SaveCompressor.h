#pragma once
// Gzip compression for the buckets of one save pass. zlib sets up about 256 KiB of
// state per stream; keeping one stream for the whole pass (reset between buckets)
// pays that once instead of once per bucket.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

struct z_stream_s;

namespace ZBCore {

class SaveCompressor {
public:
    SaveCompressor();
    ~SaveCompressor();
    SaveCompressor(const SaveCompressor&) = delete;
    SaveCompressor& operator=(const SaveCompressor&) = delete;

    // One complete gzip stream of `text`, valid until the next call; null only when
    // zlib fails (out of memory).
    const std::vector<std::uint8_t>* Compress(std::string_view text);

private:
    std::unique_ptr<z_stream_s> m_stream;  // set up on first use
    bool m_ready = false;
    std::vector<std::uint8_t> m_out;
};

}  // namespace ZBCore
