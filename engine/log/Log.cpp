/*
 * Sends each log line to the live captures, to stderr and to the registered sinks. Write drops
 * lines below the minimum level, makes the text safe, records and prints it under the lock, then
 * calls the sinks with the lock released. All settings, sinks and captures sit in one shared state
 * behind one mutex that is not recursive, so code holding it must not call back into the log. A
 * LogCapture owns only a token; its lines live in that state until it is destroyed.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

#include "engine/log/LogText.h"

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel minimum = LogLevel::Debug;
    LogLevel console = LogLevel::Warning;
    int nextToken = 1;
    std::map<int, Log::Sink> sinks;
    struct Capture {
        LogLevel offConsoleFrom = LogLevel::Debug;
        std::vector<LogLine> lines;
    };
    std::map<int, Capture> captures;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "unknown";
}

void Log::Write(LogLevel level, std::string_view tag, std::string_view message) {
    LogState& state = State();
    {
        std::lock_guard lock(state.mutex);
        // Dropped lines skip the cost of escaping, which then runs without the lock because it
        // needs no shared state.
        if (level < state.minimum) return;
    }
    // Escaped once here, so no sink (console, capture, crash log) ever holds a raw
    // control character or an address's password from the outside values a message quotes.
    const LogLine line{level, SafeLogText(tag), SafeLogText(message)};
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(state.mutex);
        bool captured = false;
        for (auto& [token, capture] : state.captures) {
            capture.lines.push_back(line);
            // One capture whose threshold the line reaches is enough to keep it off the console.
            // With a single capture set to Error, a Warning is recorded and still printed.
            captured = captured || level >= capture.offConsoleFrom;
        }
        if (!captured && level >= state.console) {
            std::fprintf(stderr, "[%.*s] %s: %s\n", static_cast<int>(ToString(level).size()), ToString(level).data(),
                         line.tag.c_str(), line.message.c_str());
        }
        // These are copies: a sink removed by another thread meanwhile can still get this line,
        // and changes a sink makes to its own members are lost after the call.
        for (auto& [token, sink] : state.sinks) sinks.push_back(sink);
    }
    // Sinks run outside the lock so they may log themselves.
    for (const Sink& sink : sinks) sink(line);
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

LogLevel Log::MinimumLevel() {
    std::lock_guard lock(State().mutex);
    return State().minimum;
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().console = level;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    const int token = State().nextToken++;
    State().sinks.emplace(token, std::move(sink));
    return token;
}

void Log::RemoveSink(int token) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(token);
}

LogCapture::LogCapture(LogLevel offConsoleFrom) {
    std::lock_guard lock(State().mutex);
    m_token = State().nextToken++;  // NOLINT(cppcoreguidelines-prefer-member-initializer): under the lock
    State().captures.emplace(m_token, LogState::Capture{offConsoleFrom, {}});
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.erase(m_token);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(State().mutex);
    // The entry exists from constructor to destructor, so at() finds it. Returning a copy lets
    // callers walk the lines while other threads log.
    return State().captures.at(m_token).lines;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const LogLine& line : Lines()) {
        if (line.level != level) continue;
        // The stored text is already escaped, so a line break must be searched for as a backslash
        // and an "n". An empty fragment matches any line of the level.
        if (line.message.find(fragment) != std::string::npos || line.tag.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::size_t count = 0;
    for (const LogLine& line : Lines()) count += line.level == level ? 1 : 0;
    return count;
}

void LogCapture::Clear() {
    std::lock_guard lock(State().mutex);
    State().captures.at(m_token).lines.clear();
}

}  // namespace Engine
