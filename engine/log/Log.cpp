#include "engine/log/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel minimum = LogLevel::Debug;
    LogLevel console = LogLevel::Warning;
    int nextToken = 1;
    std::map<int, Log::Sink> sinks;
    std::map<int, std::vector<LogLine>> captures;
};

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
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(state.mutex);
        if (level < state.minimum) return;
        LogLine line{level, std::string(tag), std::string(message)};
        const bool captured = !state.captures.empty();
        for (auto& [token, lines] : state.captures) lines.push_back(line);
        if (!captured && level >= state.console) {
            std::fprintf(stderr, "[%.*s] %.*s: %.*s\n", static_cast<int>(ToString(level).size()),
                         ToString(level).data(), static_cast<int>(tag.size()), tag.data(),
                         static_cast<int>(message.size()), message.data());
        }
        for (auto& [token, sink] : state.sinks) sinks.push_back(sink);
    }
    // Sinks run outside the lock so they may log themselves.
    const LogLine line{level, std::string(tag), std::string(message)};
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

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    m_token = State().nextToken++;  // NOLINT(cppcoreguidelines-prefer-member-initializer): under the lock
    State().captures.emplace(m_token, std::vector<LogLine>{});
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.erase(m_token);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(State().mutex);
    return State().captures.at(m_token);
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const LogLine& line : Lines()) {
        if (line.level != level) continue;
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
    State().captures.at(m_token).clear();
}

}  // namespace Engine
