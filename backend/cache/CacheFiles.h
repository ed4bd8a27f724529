#pragma once
// The cache's files in the data folder and their byte layout: a generation file is
// a 32-bit little-endian length L and a gzip stream that inflates to exactly L bytes
// of the encoded snapshot. Nothing read from a file is trusted: the length is capped,
// the stream must inflate completely to exactly L bytes, and the caller decodes the
// result with a bounds-checked reader.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ZBServer::Server {

// The steps of a file write, in order, for fault injection in crash tests.
enum class CacheWriteStep {
    TemporaryPartlyWritten,  // half of the new snapshot is in the temporary file
    TemporaryFlushed,        // the new snapshot is complete and on disk, not yet in place
    PreviousGenerationKept,  // the newest generation became the previous one
    Installed,               // the new snapshot is the newest generation
};

class CacheFiles {
public:
    static constexpr std::string_view NEWEST = "orvane_cache.dat.gz1";
    static constexpr std::string_view PREVIOUS = "orvane_cache.dat.gz2";
    static constexpr std::string_view OLD_COMPRESSED = "orvane_cache.dat.bz";
    static constexpr std::string_view OLD_PLAIN = "orvane_cache.dat";
    static constexpr std::string_view OLD_JSON = "orvane_cache.txt";
    // A snapshot of 1,000 documents takes well under 1 MiB; anything near this is damage.
    static constexpr std::size_t kMaxSnapshotSize = std::size_t{64} << 20;
    static constexpr unsigned kFileMode = 0600;

    using StepObserver = std::function<void(CacheWriteStep)>;

    explicit CacheFiles(std::filesystem::path dataFolder);

    std::filesystem::path PathOf(std::string_view name) const { return m_folder / name; }
    bool Exists(std::string_view name) const;
    // The file of generation 1 or 2; empty for any other number.
    static std::string_view GenerationName(int generation);

    // The encoded snapshot of a file in the generation layout, or nothing with the
    // reason in `error` when the file is missing, unreadable or damaged.
    std::optional<std::vector<std::uint8_t>> ReadCompressed(std::string_view name, std::string& error) const;
    // The bytes of a file that holds the encoded snapshot alone.
    std::optional<std::vector<std::uint8_t>> ReadPlain(std::string_view name, std::string& error) const;
    static std::optional<std::vector<std::uint8_t>> Unpack(std::span<const std::uint8_t> file, std::string& error);
    static std::optional<std::vector<std::uint8_t>> Pack(std::span<const std::uint8_t> encoded);

    // Makes `encoded` the newest generation and the newest before it the previous one.
    // Holds the write lock throughout. A write whose `sequence` is not newer than the
    // last one installed (or deleted) is superseded and dropped, answering true.
    bool WriteGeneration(std::span<const std::uint8_t> encoded, std::uint64_t sequence, std::string& error);
    // Deletes every snapshot file (not the JSON file); writes up to `sequence` are
    // superseded by the deletion.
    void DeleteSnapshots(std::uint64_t sequence);

    void SetStepObserver(StepObserver observer);

private:
    void Step(CacheWriteStep step) const;

    std::filesystem::path m_folder;
    std::mutex m_cacheWriteLock;
    std::uint64_t m_newestSequence = 0;
    StepObserver m_observer;
};

}  // namespace ZBServer::Server
