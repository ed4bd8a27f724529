#pragma once
// Durable file writes for data that must survive a crash: a file written through
// SyncedFileWriter is on disk once Commit succeeds, and ReplaceFileAtomically puts a
// new version in place by rename, so a reader sees the old file or the new one,
// never a mixture. Failures answer false with the reason in `error`.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ZBServer::IO {

class SyncedFileWriter {
public:
    SyncedFileWriter() = default;
    // An uncommitted file is closed and removed.
    ~SyncedFileWriter();
    SyncedFileWriter(const SyncedFileWriter&) = delete;
    SyncedFileWriter& operator=(const SyncedFileWriter&) = delete;

    // Creates `file` afresh with `mode` (a leftover file of that name is removed
    // first; a symbolic link is never followed).
    bool Open(const std::filesystem::path& file, unsigned mode, std::string& error);
    bool Write(std::span<const std::uint8_t> bytes, std::string& error);
    // Flushes the contents to disk and closes the file.
    bool Commit(std::string& error);

private:
    int m_fd = -1;
    std::filesystem::path m_path;
};

// Makes renames and removals inside `folder` durable.
bool SyncDirectory(const std::filesystem::path& folder, std::string& error);

// Writes `bytes` to a temporary file beside `target`, flushes it, and renames it over
// `target`.
bool ReplaceFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, unsigned mode,
                           std::string& error);

// The whole file, or nothing when it cannot be read or is larger than `maxSize`.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& file, std::size_t maxSize,
                                                       std::string& error);

}  // namespace ZBServer::IO
