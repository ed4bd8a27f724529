#include "engine/content/ContentText.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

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

// nlohmann's message without its "[json.exception...] parse error at ...: " prefix.
std::string Reason(const std::string& what) {
    const std::size_t colon = what.find(": ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::optional<ContentValue> ParseContent(std::string_view text, std::string_view file) {
    try {
        return ContentValue::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        const auto [line, column] = LineAndColumn(text, error.byte);
        Log::Error("Content", std::string(file) + ": malformed JSON at line " + std::to_string(line) + ", column " +
                                  std::to_string(column) + ": " + Reason(error.what()));
        return std::nullopt;
    }
}

std::optional<std::string> ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return buffer.str();
}

}  // namespace Engine
