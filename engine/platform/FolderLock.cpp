/*
 * Takes an exclusive flock on a lock file and ties it to a descriptor that one FolderLock object
 * owns. Acquire opens the file, tries the lock without waiting, and only then either writes this
 * process's id or reads the holder's. Moving hands the descriptor on and leaves -1 behind, so it
 * is closed once.
 */
#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace Engine {
namespace {

// The holder's process id: the file's leading digits (anything else reads as none).
long ReadHolder(int fd) {
    char text[24] = {};
    const ssize_t size = ::pread(fd, text, sizeof text - 1, 0);
    if (size <= 0) return 0;
    long pid = 0;
    for (ssize_t i = 0; i < size && text[i] >= '0' && text[i] <= '9'; ++i) {
        pid = pid * 10 + (text[i] - '0');
        // Checked after each digit, so a long run of digits reads as none before a 64-bit long can
        // overflow.
        if (pid > 1'000'000'000) return 0;
    }
    return pid;
}

void WriteHolder(int fd) {
    const std::string text = std::to_string(static_cast<long>(::getpid())) + "\n";
    // Only shown in a message: a failed write leaves the lock itself intact.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, text.data(), text.size(), 0);
    }
}

}  // namespace

FolderLockResult FolderLock::Acquire(const std::filesystem::path& lockFile) {
    FolderLockResult result;
    // There is no O_TRUNC, because the holder's id must survive a failed attempt. O_CLOEXEC keeps
    // a program started later from inheriting the descriptor and with it the lock; O_NOFOLLOW
    // refuses a symbolic link as the lock file.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        result.error = "cannot open " + lockFile.string() + ": " + std::strerror(errno);
        return result;
    }
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved first, since the calls below may overwrite errno.
        const int error = errno;
        if (error == EWOULDBLOCK) {
            result.outcome = Outcome::HeldByOther;
            result.holder = ReadHolder(fd);
            result.error = "locked by another process";
        } else {
            result.error = "cannot lock " + lockFile.string() + ": " + std::strerror(error);
        }
        ::close(fd);
        return result;
    }
    // Written only with the lock held, so a process that lost never replaces the holder's id.
    WriteHolder(fd);
    result.outcome = Outcome::Locked;
    result.lock.emplace(FolderLock(fd, lockFile));
    return result;
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_file(std::move(other.m_file)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        // The lock held until now is released before the other one is taken over.
        if (m_fd >= 0) ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_file = std::move(other.m_file);
    }
    return *this;
}

FolderLock::~FolderLock() {
    // Closing the last descriptor of the open file releases the lock.
    if (m_fd >= 0) ::close(m_fd);
}

}  // namespace Engine
