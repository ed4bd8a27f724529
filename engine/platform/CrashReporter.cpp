/*
 * Writes each report twice: first to the engine log, then as one timestamped line at the end of a
 * file. Both public calls end in Append, which holds the mutex while it rolls the file over, opens
 * it, writes and closes it. No descriptor stays open between reports, so a renamed file is simply
 * created again by the next open.
 */
#include "engine/platform/CrashReporter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/log/LogText.h"

namespace Engine {
namespace {

constexpr std::string_view kTag = "CrashReporter";

std::int64_t WallClockMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// "2024-05-01T12:00:00.123Z"
std::string Timestamp(std::int64_t epochMillis) {
    const std::time_t seconds = static_cast<std::time_t>(epochMillis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char millis[8];
    // The milliseconds are added by hand because strftime has no field for them: 1500 gives second
    // 1 and ".500Z".
    std::snprintf(millis, sizeof millis, ".%03dZ", static_cast<int>(epochMillis % 1000));
    return std::string(text, length) + millis;
}

}  // namespace

CrashReporter::CrashReporter(const std::filesystem::path& dataFolder, Clock clock)
    : m_file(dataFolder / kFileName), m_previousFile(dataFolder / kPreviousFileName), m_clock(std::move(clock)) {
    if (!m_clock) m_clock = WallClockMillis;
}

void CrashReporter::Log(std::string_view message) {
    Engine::Log::Info(kTag, message);
    Append("log", message);
}

void CrashReporter::RecordNonFatal(std::string_view name, std::string_view reason) {
    std::string text(name);
    if (!reason.empty()) text += ": " + std::string(reason);
    Engine::Log::Error(kTag, "non-fatal " + text);
    Append("non-fatal", text);
}

void CrashReporter::RollOverIfFull() {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(m_file, error);
    // A missing file lands here too, as an error. The size is checked before the append, so a file
    // one byte under the limit still takes a whole line.
    if (error || size < kMaxFileBytes) return;
    // Replaces the previous rolled file, so at most two are kept. If the rename fails, appending
    // goes on in the current file.
    std::filesystem::rename(m_file, m_previousFile, error);
}

void CrashReporter::Append(std::string_view kind, std::string_view text) {
    const std::string line = Timestamp(m_clock()) + " " + std::string(kind) + " " + SafeLogText(text) + "\n";
    std::lock_guard lock(m_mutex);
    RollOverIfFull();
    const int fd = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    bool written = fd >= 0;
    if (written) {
        written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
        // Close comes first in the condition so that it runs even after a failed write.
        written = ::close(fd) == 0 && written;
    }
    if (!written && !m_reportedWriteFailure) {
        m_reportedWriteFailure = true;
        Engine::Log::Warning(kTag, "cannot write " + m_file.string() + " (" + std::generic_category().message(errno) +
                                       "); reports go to the log only");
    }
}

}  // namespace Engine
