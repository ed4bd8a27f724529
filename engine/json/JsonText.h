#pragma once
// Reading and writing JSON text with exact, stable rules.
//
// Writing: objects and arrays separate their entries with ", " and members with ":"
// (no space); texts escape quote, backslash, \b \f \n \r \t and write every other
// character outside 32..126 as \u with four lower-case hex digits (UTF-16 units);
// every number is written as a double in the general format with up to 15
// significant digits ("0.100000001490116", "2", "1E+20", "1E-05").
//
// Reading: a number token is typed by its text. A token with a float marker is a
// 32-bit float; otherwise a token of at most 9 characters is a 32-bit integer, one of
// 10 or 11 characters a 64-bit integer kept as 32-bit when its magnitude is at most
// 2147483647, and a longer one a 64-bit integer. A token the rules cannot read makes
// the whole text unreadable.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonValue.h"

namespace Engine::Json {

enum class FloatMarker {
    Dot,         // only "." marks a float; an exponent without "." is unreadable
    DotOrLowerE  // "." or "e" marks a float; a capital "E" alone does not
};

struct ReadOptions {
    FloatMarker floatMarker = FloatMarker::Dot;
    std::size_t maxDepth = 256;
    // Reads a token of digits, "E", a sign and digits ("1E+15": the writer's form of a
    // whole number of 10^15 or more, which no float marker covers) as that integer
    // when it is a whole number in the 64-bit range; 32-bit when it fits.
    bool exponentIntegers = false;
};

struct ReadError {
    std::size_t line = 0;    // 1-based
    std::size_t column = 0;  // 1-based
    std::string message;
};

std::optional<Value> Read(std::string_view text, const ReadOptions& options = {}, ReadError* error = nullptr);

std::string Write(const Value& value);
void WriteTo(std::string& out, const Value& value);
// One number as the writer writes it.
void WriteNumber(std::string& out, double value);
// One text as a quoted JSON string.
void WriteString(std::string& out, std::string_view text);

}  // namespace Engine::Json
