#pragma once
// Parsing of content files: JSON text to a value tree, with errors that say where.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/ContentValue.h"

namespace Engine {

// Lists and objects nested deeper than this are refused.
inline constexpr int kMaxContentDepth = 128;

// The parsed value, or nullopt after logging one line naming the file and where:
// "<file>: malformed JSON at line L, column C: <reason>", a number beyond the range
// of a double, or nesting deeper than kMaxContentDepth. Never throws on any bytes.
std::optional<ContentValue> ParseContent(std::string_view text, std::string_view file);

// The whole file, or nullopt when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);

}  // namespace Engine
