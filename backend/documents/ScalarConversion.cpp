/*
 * Turns JSON scalars into the type a field holds, and floats into text. The To functions switch on
 * the kind of the incoming value, so reading it back as that kind is certain to fit, and pass the
 * harder cases to RoundToInteger, ParseInteger, ParseFloat or FloatText. A kind without a case,
 * such as null, an object or an array, falls to an empty result, as does a number or text that
 * does not fit. Nothing here keeps state or throws on bad input: refusal is always an empty
 * optional.
 */
#include "backend/documents/ScalarConversion.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace ZBServer::Server::Conversion {
namespace {

using Engine::Json::Kind;
using Engine::Json::Value;

// A fixed ASCII set, so the answer does not depend on the locale as std::isspace does.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Nearest integer with halves to even, or nothing when the float is not finite or
// the result falls outside [minimum, maximum].
std::optional<std::int64_t> RoundToInteger(float value, double minimum, double maximum) {
    // NaN compares false with both bounds and would slip through the range check below, and
    // casting it to an integer is undefined.
    if (!std::isfinite(value)) return std::nullopt;
    // 2.5 becomes 2 and 3.5 becomes 4. Rounding comes before the range check because it is the
    // rounded value that must fit.
    const double rounded = std::nearbyint(static_cast<double>(value));  // default mode: to nearest, ties to even
    if (rounded < minimum || rounded > maximum) return std::nullopt;
    return static_cast<std::int64_t>(rounded);
}

}  // namespace

// Reads the sign apart from the digits and gathers the magnitude unsigned, because the magnitude
// of the lowest int64, 2^63, does not fit in a positive int64.
std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t minimum, std::int64_t maximum) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::uint64_t magnitude = 0;
    // from_chars takes no sign for an unsigned target, so "+-5" fails here. Stopping short of the
    // end refuses "12a" and "1.5", and a magnitude past 64 bits comes back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    std::int64_t result = 0;
    if (negative) {
        if (magnitude > (std::uint64_t{1} << 63)) return std::nullopt;
        // Unsigned subtraction wraps, so a magnitude of 5 gives the bit pattern of -5 and 2^63
        // gives the lowest int64, with no signed overflow.
        result = static_cast<std::int64_t>(0 - magnitude);
    } else {
        if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        result = static_cast<std::int64_t>(magnitude);
    }
    if (result < minimum || result > maximum) return std::nullopt;
    return result;
}

// Checks the whole shape by hand before converting, since strtof alone would also take
// hexadecimal, "inf" and "nan".
std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    // Sign, digits with an optional point, an optional exponent; nothing else.
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    // Digits on either side of the point count together: ".5" and "5." pass, "." and "+" do not.
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++exponentDigits;
        }
        // An exponent mark needs digits after it, so "1e" and "1e+" are refused.
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    // strtof needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    // Text too large for a float, such as "1e50", converts to infinity and is refused here.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Splits the shortest scientific form into digits and a decimal exponent, then places the point
// itself. The names given to non-finite values are not accepted back by ParseFloat.
std::string FloatText(float value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    if (value == 0.0f) return std::signbit(value) ? "-0" : "0";
    // Shortest round-trip digits, then laid out fixed or with an exponent.
    char buffer[64];
    // 12.5 gives "1.25e+01", which the lines below split into the digits "125" and the exponent 1.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t ePos = scientific.find('e');
    std::string mantissa(scientific.substr(0, ePos));
    const int exponent = std::atoi(std::string(scientific.substr(ePos + 1)).c_str());
    const bool negative = mantissa.front() == '-';
    if (negative) mantissa.erase(0, 1);
    std::string digitsOnly;
    for (const char c : mantissa) {
        if (c != '.') digitsOnly += c;
    }
    std::string out = negative ? "-" : "";
    // Fixed notation covers exponents from -5 to 14; anything outside goes to the exponent form at
    // the end.
    if (exponent >= -5 && exponent < 15) {
        if (exponent < 0) {
            out += "0.";
            // 0.00001 has exponent -5, so four zeros follow the point before the digit 1.
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digitsOnly;
        } else if (static_cast<std::size_t>(exponent) + 1 >= digitsOnly.size()) {
            // Whole numbers: 1500 has the digits "15" and exponent 3, so two zeros are appended.
            out += digitsOnly;
            out.append(static_cast<std::size_t>(exponent) + 1 - digitsOnly.size(), '0');
        } else {
            // The point falls inside the digits: "125" with exponent 1 splits into "12" and "5".
            out += digitsOnly.substr(0, static_cast<std::size_t>(exponent) + 1);
            out += '.';
            out += digitsOnly.substr(static_cast<std::size_t>(exponent) + 1);
        }
        return out;
    }
    out += digitsOnly.substr(0, 1);
    if (digitsOnly.size() > 1) {
        out += '.';
        out += digitsOnly.substr(1);
    }
    const int magnitude = exponent < 0 ? -exponent : exponent;
    out += exponent < 0 ? "E-" : "E+";
    // The exponent has at least two digits, so 1.5e-7 is written "1.5E-07".
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

std::optional<bool> ToBool(const Value& value) {
    if (const bool* flag = value.Get<bool>()) return *flag;
    return std::nullopt;
}

std::optional<std::int32_t> ToInt(const Value& value) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    switch (value.GetKind()) {
        case Kind::Int:
            return *value.Get<std::int32_t>();
        case Kind::Long: {
            const std::int64_t wide = *value.Get<std::int64_t>();
            if (wide < kMin || wide > kMax) return std::nullopt;
            return static_cast<std::int32_t>(wide);
        }
        case Kind::Float: {
            const auto rounded =
                RoundToInteger(*value.Get<float>(), static_cast<double>(kMin), static_cast<double>(kMax));
            if (!rounded) return std::nullopt;
            return static_cast<std::int32_t>(*rounded);
        }
        case Kind::String: {
            // Text must be a whole number: "3.0" is refused here although the float 3.0 is
            // accepted above.
            const auto parsed = ParseInteger(*value.AsString(), kMin, kMax);
            if (!parsed) return std::nullopt;
            return static_cast<std::int32_t>(*parsed);
        }
        default:
            return std::nullopt;
    }
}

std::optional<std::int64_t> ToLong(const Value& value) {
    switch (value.GetKind()) {
        case Kind::Int:
            return *value.Get<std::int32_t>();
        case Kind::Long:
            return *value.Get<std::int64_t>();
        // The lower bound is exactly -2^63, which an int64 can hold; the upper one is 2^63 - 1024,
        // the largest double below 2^63.
        case Kind::Float:
            // 2^63 itself is a float but not an int64, hence the strict upper bound.
            return RoundToInteger(*value.Get<float>(), -9223372036854775808.0, 9223372036854774784.0);
        case Kind::String:
            return ParseInteger(*value.AsString(), std::numeric_limits<std::int64_t>::min(),
                                std::numeric_limits<std::int64_t>::max());
        default:
            return std::nullopt;
    }
}

std::optional<float> ToFloat(const Value& value) {
    switch (value.GetKind()) {
        case Kind::Float:
            return *value.Get<float>();
        case Kind::Int:
            // Large integers lose precision rather than being refused: 16777217 becomes 16777216.
            return static_cast<float>(*value.Get<std::int32_t>());
        case Kind::Long:
            return static_cast<float>(*value.Get<std::int64_t>());
        case Kind::String:
            return ParseFloat(*value.AsString());
        default:
            return std::nullopt;
    }
}

std::optional<std::string> ToString(const Value& value) {
    switch (value.GetKind()) {
        case Kind::String:
            return *value.AsString();
        case Kind::Int:
            return std::to_string(*value.Get<std::int32_t>());
        case Kind::Long:
            return std::to_string(*value.Get<std::int64_t>());
        case Kind::Float:
            return FloatText(*value.Get<float>());
        default:
            return std::nullopt;
    }
}

}  // namespace ZBServer::Server::Conversion
