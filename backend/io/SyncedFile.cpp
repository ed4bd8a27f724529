/*
 * Writes files so that they reach the disk before they count as done, and reads whole files up to
 * a size limit. A SyncedFileWriter is used in the order Open, Write, Commit; until Commit has
 * flushed the data, the destructor closes and deletes the file. ReplaceFileAtomically runs that
 * sequence on a temporary file, renames it over the target and then flushes the folder.
 */
#include "backend/io/SyncedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace ZBServer::IO {
namespace {

// Takes the cause from errno, so it must be called right after the failed call, before a close or
// unlink can overwrite it.
std::string Reason(std::string_view what, const std::filesystem::path& file) {
    return std::string(what) + " " + file.string() + ": " + std::generic_category().message(errno);
}

}  // namespace

SyncedFileWriter::~SyncedFileWriter() {
    if (m_fd < 0) return;
    ::close(m_fd);
    ::unlink(m_path.c_str());
}

bool SyncedFileWriter::Open(const std::filesystem::path& file, unsigned mode, std::string& error) {
    if (m_fd >= 0) {
        error = "already open";
        return false;
    }
    // O_EXCL makes the open fail if the name exists in any form, so the writer starts with a file
    // it has just created. The leftover is removed and the open retried once; a second failure is
    // reported.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(file.c_str(), kFlags, static_cast<mode_t>(mode));
    if (fd < 0 && errno == EEXIST) {
        ::unlink(file.c_str());  // a leftover of an interrupted write (never followed: unlink takes the link)
        fd = ::open(file.c_str(), kFlags, static_cast<mode_t>(mode));
    }
    if (fd < 0) {
        error = Reason("cannot create", file);
        return false;
    }
    // The mode given to open is filtered by the umask; set it exactly.
    ::fchmod(fd, static_cast<mode_t>(mode));
    // Set only after success, so a failed Open leaves the destructor nothing to close or delete.
    m_fd = fd;
    m_path = file;
    return true;
}

bool SyncedFileWriter::Write(std::span<const std::uint8_t> bytes, std::string& error) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // One call may take fewer bytes than asked. If 4096 of 10000 are accepted, the next round
        // starts at offset 4096 with 5904 to go; a call interrupted by a signal is simply
        // repeated.
        const ssize_t result = ::write(m_fd, bytes.data() + written, bytes.size() - written);
        if (result < 0) {
            if (errno == EINTR) continue;
            error = Reason("cannot write", m_path);
            return false;
        }
        written += static_cast<std::size_t>(result);
    }
    return true;
}

bool SyncedFileWriter::Commit(std::string& error) {
    // fdatasync: the contents and what reading them needs (the size), not the times.
    if (::fdatasync(m_fd) != 0) {
        error = Reason("cannot flush", m_path);
        return false;
    }
    const int fd = m_fd;
    // Cleared before the close, so the destructor will not close the descriptor again or delete
    // the committed file. A failed flush returns earlier with m_fd still set and leaves that
    // cleanup to the destructor.
    m_fd = -1;
    if (::close(fd) != 0) {
        error = Reason("cannot close", m_path);
        ::unlink(m_path.c_str());
        return false;
    }
    return true;
}

bool SyncDirectory(const std::filesystem::path& folder, std::string& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason("cannot open folder", folder);
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok) error = Reason("cannot flush folder", folder);
    ::close(fd);
    return ok;
}

bool ReplaceFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, unsigned mode,
                           std::string& error) {
    std::filesystem::path temporary = target;
    // Staying in the target's folder keeps both names on one file system, which rename requires.
    temporary += ".tmp";
    SyncedFileWriter writer;
    if (!writer.Open(temporary, mode, error) || !writer.Write(bytes, error) || !writer.Commit(error)) return false;
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = Reason("cannot rename onto", target);
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself is durable only once the folder is flushed. If that fails the answer is
    // false, yet the new contents already stand under the target's name. A bare file name has an
    // empty parent, hence the ".".
    return SyncDirectory(target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path(), error);
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& file, std::size_t maxSize,
                                                       std::string& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason("cannot open", file);
        return std::nullopt;
    }
    struct stat info {};
    // Checks the opened descriptor and not the path, so the type and size belong to the very file
    // that is read below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file: " + file.string();
        ::close(fd);
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxSize) {
        error = "too large (" + std::to_string(info.st_size) + " bytes): " + file.string();
        ::close(fd);
        return std::nullopt;
    }
    // The size limit is tested before this allocation. Bytes appended to the file after the size
    // was taken are not read.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t read = 0;
    while (read < bytes.size()) {
        const ssize_t result = ::read(fd, bytes.data() + read, bytes.size() - read);
        if (result < 0 && errno == EINTR) continue;
        if (result <= 0) break;
        read += static_cast<std::size_t>(result);
    }
    ::close(fd);
    // A file that shrank while we read it is cut to what was there.
    bytes.resize(read);
    return bytes;
}

}  // namespace ZBServer::IO
