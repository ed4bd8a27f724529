#include "engine/content/ContentText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/content/StrictContentParser.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

// Line and column (both from 1) of the character before byte `offset`, where the
// parser noticed the problem.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t column = 0;
    const std::size_t end = std::min(offset, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 0;
        } else {
            ++column;
        }
    }
    return {line, column == 0 ? 1 : column};
}

std::string At(std::string_view text, std::size_t offset) {
    const auto [line, column] = LineAndColumn(text, offset);
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// nlohmann's message without its "[json.exception.<kind>.<id>] " prefix.
std::string Message(const std::string& what) {
    const std::size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

// A parse error's message without its "parse error at ...: " prefix too.
std::string Reason(const std::string& what) {
    const std::string message = Message(what);
    const std::size_t colon = message.find(": ");
    return colon == std::string::npos ? message : message.substr(colon + 2);
}

// Calls `visit(offset)` for every byte outside strings; stops when it answers false.
template <typename Visit>
void ForEachByteOutsideStrings(std::string_view text, Visit visit) {
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (!visit(i)) return;
    }
}

// The offset of the first bracket that opens a level beyond the limit. The parser
// itself keeps its own stack, but a tree that deep is past what the builders and
// describers should walk, and no authored file comes near it.
std::optional<std::size_t> FindTooDeep(std::string_view text) {
    std::optional<std::size_t> found;
    int depth = 0;
    ForEachByteOutsideStrings(text, [&](std::size_t i) {
        const char c = text[i];
        if (c == '[' || c == '{') {
            if (++depth > kMaxContentDepth) {
                found = i;
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
        return true;
    });
    return found;
}

bool IsNumberByte(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The offset of the first number that does not fit a double ("1e999"); the parser's
// overflow error does not say where it is.
std::optional<std::size_t> FindOverflowingNumber(std::string_view text) {
    std::optional<std::size_t> found;
    std::size_t tokenEnd = 0;
    ForEachByteOutsideStrings(text, [&](std::size_t i) {
        if (i < tokenEnd || !IsNumberByte(text[i]) || (i > 0 && IsNumberByte(text[i - 1]))) return true;
        std::size_t end = i;
        while (end < text.size() && IsNumberByte(text[end])) ++end;
        tokenEnd = end;
        const std::string token(text.substr(i, end - i));
        const double value = std::strtod(token.c_str(), nullptr);
        if (std::isinf(value)) {
            found = i;
            return false;
        }
        return true;
    });
    return found;
}

void LogError(std::string_view file, const std::string& message) {
    Log::Error("Content", std::string(file) + ": " + message);
}

}  // namespace

std::optional<ContentValue> ParseContent(std::string_view text, std::string_view file) {
    // Well-formed files take the quick reader; anything it does not take goes through
    // nlohmann's, whose errors say what is wrong and where.
    if (ContentValue value; ParseStrictContent(text, kMaxContentDepth, value)) return value;
    if (const std::optional<std::size_t> deep = FindTooDeep(text)) {
        LogError(file, "nested deeper than " + std::to_string(kMaxContentDepth) + " levels at " + At(text, *deep + 1) +
                           " (lists and objects inside each other)");
        return std::nullopt;
    }
    try {
        return ContentValue::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        LogError(file, "malformed JSON at " + At(text, error.byte) + ": " + Reason(error.what()));
    } catch (const nlohmann::json::out_of_range& error) {
        // 406: a number beyond the range of a double.
        const std::optional<std::size_t> number = FindOverflowingNumber(text);
        LogError(file, (number ? "number out of range at " + At(text, *number + 1) + ": " : std::string()) +
                           Message(error.what()));
    } catch (const nlohmann::json::exception& error) {
        LogError(file, "unreadable JSON: " + Message(error.what()));
    }
    return std::nullopt;
}

std::optional<std::string> ReadTextFile(const std::string& path) {
    // Plain stdio: a stream and a string stream cost more than the read itself.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    constexpr std::size_t kChunk = 16384;
    // Not zeroed first: fread fills what is appended.
    const std::unique_ptr<char[]> chunk = std::make_unique_for_overwrite<char[]>(kChunk);
    std::string text;
    std::size_t read = 0;
    do {
        read = std::fread(chunk.get(), 1, kChunk, file.get());
        text.append(chunk.get(), read);
    } while (read == kChunk);
    if (std::ferror(file.get())) return std::nullopt;
    return text;
}

}  // namespace Engine
