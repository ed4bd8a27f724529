#pragma once
// An exclusive lock on a data folder, so two processes never write one store at once:
// an advisory lock (flock) on a lock file inside the folder, held for as long as the
// object lives. The kernel drops it when the process ends however it ends, so a lock
// left by a killed process is simply taken over. The file holds the holder's process
// id, for the message the next one shows.
//
//   Engine::FolderLockResult result = Engine::FolderLock::Acquire(folder / "app.lock");
//   if (result.outcome == Engine::FolderLock::Outcome::HeldByOther) ... refuse to start

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

struct FolderLockResult;

class FolderLock {
public:
    enum class Outcome {
        Locked,       // this process holds the lock
        HeldByOther,  // another live process holds it
        Unavailable,  // the lock file cannot be made or locked (a read-only folder ...)
    };

    // Never blocks.
    static FolderLockResult Acquire(const std::filesystem::path& lockFile);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    // Releases the lock; the file stays (removing it would race with the next holder).
    ~FolderLock();

    const std::filesystem::path& File() const { return m_file; }

private:
    FolderLock(int fd, std::filesystem::path file) : m_fd(fd), m_file(std::move(file)) {}

    int m_fd = -1;
    std::filesystem::path m_file;
};

struct FolderLockResult {
    std::optional<FolderLock> lock;  // set when Locked
    FolderLock::Outcome outcome = FolderLock::Outcome::Unavailable;
    // HeldByOther: the holder's process id when the file names one (0 otherwise).
    long holder = 0;
    // HeldByOther and Unavailable: what went wrong, in a few words.
    std::string error;
};

}  // namespace Engine
