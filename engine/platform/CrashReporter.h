#pragma once
// The crash reporter: breadcrumb log lines and non-fatal error reports, kept in
// "crash_log.txt" in the data folder so a bug report can carry what led up to a
// failure. Callers pass plain facts only: never a signing key, token or other
// credential. The file is readable by the user alone (0600) and is rolled over to
// "crash_log.1.txt" once it passes kMaxFileBytes, so it never grows without bound.
//
// Safe from any thread. A file that cannot be written is logged once and the
// reporter carries on without it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace Engine {

class CrashReporter {
public:
    static constexpr std::string_view kFileName = "crash_log.txt";
    static constexpr std::string_view kPreviousFileName = "crash_log.1.txt";
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{512} * 1024;

    // Wall-clock epoch milliseconds; tests set their own.
    using Clock = std::function<std::int64_t()>;

    explicit CrashReporter(const std::filesystem::path& dataFolder, Clock clock = {});

    // One breadcrumb line.
    void Log(std::string_view message);
    // A non-fatal error named `name` (the kind of failure), with what is known about it.
    void RecordNonFatal(std::string_view name, std::string_view reason = {});

    const std::filesystem::path& FilePath() const { return m_file; }

private:
    void Append(std::string_view kind, std::string_view text);
    void RollOverIfFull();

    std::filesystem::path m_file;
    std::filesystem::path m_previousFile;
    Clock m_clock;
    std::mutex m_mutex;
    bool m_reportedWriteFailure = false;
};

}  // namespace Engine
