#pragma once
// The process log: tagged lines with a level. Tests capture lines with LogCapture
// and assert on them; the console shows warnings and errors on stderr, so stdout
// stays free for the game's own report lines. A line's tag and message reach every
// sink made safe (engine/log/LogText.h): outside values cannot forge or split lines.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view ToString(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string tag;
    std::string message;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view tag, std::string_view message);
    static void Debug(std::string_view tag, std::string_view message) { Write(LogLevel::Debug, tag, message); }
    static void Info(std::string_view tag, std::string_view message) { Write(LogLevel::Info, tag, message); }
    static void Warning(std::string_view tag, std::string_view message) { Write(LogLevel::Warning, tag, message); }
    static void Error(std::string_view tag, std::string_view message) { Write(LogLevel::Error, tag, message); }

    // Lines below this level are dropped before they reach the console or a capture.
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    // Lines at or above this level are printed to stderr (default: Warning).
    static void SetConsoleLevel(LogLevel level);

    // Extra sinks (a crash log file, say). The token removes the sink again.
    using Sink = std::function<void(const LogLine&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
};

// Records every line written while it is alive and keeps captured lines off the
// console, so tests can expect errors without printing them. Lines below
// `offConsoleFrom` are recorded and still reach the console.
class LogCapture {
public:
    explicit LogCapture(LogLevel offConsoleFrom = LogLevel::Debug);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // True when a line at `level` contains `fragment` in its message or tag.
    bool Contains(LogLevel level, std::string_view fragment) const;
    std::size_t Count(LogLevel level) const;
    void Clear();

private:
    int m_token;
};

}  // namespace Engine
