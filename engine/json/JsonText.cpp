/*
 * Converts between Value trees and JSON text. Writing recurses through WriteTo, with every level
 * appending to one shared string, and its output is pure ASCII because WriteString escapes the
 * rest. Reading is a single forward pass by Reader: its methods share the position m_pos, call
 * each other for nested values, and return an empty optional on failure, which each caller passes
 * straight up. Number text decides the type of the value read, so a whole float written as 5 comes
 * back as an integer.
 */
#include "engine/json/JsonText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/text/Utf8.h"

namespace Engine::Json {
namespace {

// ---- writing ---------------------------------------------------------------

void AppendUnicodeEscape(std::string& out, unsigned unit) {
    // Backslash, u, four hex digits and the terminator need 7 bytes. The mask guarantees that
    // there are never more than four digits.
    char buffer[8];
    std::snprintf(buffer, sizeof(buffer), "\\u%04x", unit & 0xFFFF);
    out += buffer;
}

}  // namespace

// Alternates between copying a run of plain bytes and escaping the one character that ended the
// run. An empty text gives just the two quotes.
void WriteString(std::string& out, std::string_view text) {
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        // Plain printable bytes go in one append.
        std::size_t plain = i;
        while (plain < text.size()) {
            const auto byte = static_cast<unsigned char>(text[plain]);
            if (byte < 32 || byte > 126 || byte == '"' || byte == '\\') break;
            ++plain;
        }
        out.append(text.data() + i, plain - i);
        i = plain;
        if (i == text.size()) break;
        const char c = text[i];
        // The continue in each case restarts the outer loop, not the switch, so only characters
        // without a short escape get past this point.
        switch (c) {
            case '"':
                out += "\\\"";
                ++i;
                continue;
            case '\\':
                out += "\\\\";
                ++i;
                continue;
            case '\b':
                out += "\\b";
                ++i;
                continue;
            case '\f':
                out += "\\f";
                ++i;
                continue;
            case '\n':
                out += "\\n";
                ++i;
                continue;
            case '\r':
                out += "\\r";
                ++i;
                continue;
            case '\t':
                out += "\\t";
                ++i;
                continue;
            default:
                break;
        }
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte <= 126) {
            out += c;
            ++i;
            continue;
        }
        // Ill-formed bytes are written as one U+FFFD each.
        const Utf8::Decoded decoded = Utf8::DecodeAt(text, i, Utf8::Invalid::ReplaceEachByte);
        const char32_t code = decoded.code;
        i += decoded.length;
        // A code above 0xFFFF does not fit one escape and is split into a surrogate pair. For
        // U+1F600, v is 0xF600: its upper bits 0x3D give D83D and its lower ten bits 0x200 give
        // DE00.
        if (code >= 0x10000) {
            const char32_t v = code - 0x10000;
            AppendUnicodeEscape(out, 0xD800 + (v >> 10));
            AppendUnicodeEscape(out, 0xDC00 + (v & 0x3FF));
        } else {
            AppendUnicodeEscape(out, code);
        }
    }
    out += '"';
}

// Keeps at most 15 significant digits and drops trailing zeros: 0.5 gives 0.5, 5.0 gives 5 and
// 1e18 gives 1E+18.
void WriteNumber(std::string& out, double value) {
    // A non-finite number has no JSON form; writing one would make the whole text
    // unreadable, so it is written as null.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The shortest of %.15G's form, without going through printf.
    char buffer[32];
    // The longest result is 22 characters: a sign, 15 digits, a point and an exponent such as
    // e-308. to_chars writes no terminator, so result.ptr is the only mark of where the text ends.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 15);
    for (char* c = buffer; c != result.ptr; ++c) {
        // The case of the letter matters to ReadNumber, which can take a lower-case e as the mark
        // of a float and an upper-case E as part of a whole number.
        if (*c == 'e') *c = 'E';
    }
    out.append(buffer, result.ptr);
}

// The kind is checked first, so each dereference below reads the alternative that the value really
// holds. Nothing is cleared: the text is added after whatever out already contains.
void WriteTo(std::string& out, const Value& value) {
    switch (value.GetKind()) {
        case Kind::Null:
            out += "null";
            return;
        case Kind::Bool:
            out += *value.Get<bool>() ? "true" : "false";
            return;
        case Kind::Int:
            WriteNumber(out, *value.Get<std::int32_t>());
            return;
        case Kind::Long:
            WriteNumber(out, static_cast<double>(*value.Get<std::int64_t>()));
            return;
        case Kind::Float:
            // The float is widened to double before its digits are chosen, so 0.1f is written as
            // 0.100000001490116 and not as 0.1.
            WriteNumber(out, *value.Get<float>());
            return;
        case Kind::String:
            WriteString(out, *value.AsString());
            return;
        case Kind::Array: {
            out += '[';
            bool first = true;
            for (const Value& element : *value.AsArray()) {
                if (!first) out += ", ";
                first = false;
                WriteTo(out, element);
            }
            out += ']';
            return;
        }
        case Kind::Object: {
            out += '{';
            bool first = true;
            // Members come out in the object's own iteration order. The separators are a comma
            // with a space and a bare colon, as in {"a":1, "b":2}.
            for (const auto& [key, member] : *value.AsObject()) {
                if (!first) out += ", ";
                first = false;
                WriteString(out, key);
                out += ':';
                WriteTo(out, member);
            }
            out += '}';
            return;
        }
    }
}

std::string Write(const Value& value) {
    std::string out;
    WriteTo(out, value);
    return out;
}

// ---- reading ---------------------------------------------------------------

namespace {

// A recursive descent parser for one document. Each read method starts with m_pos on the first
// character of its item and, on success, leaves it just past the last one. The text and the
// options are referred to, not copied, so both must outlive the reader.
class Reader {
public:
    Reader(std::string_view text, const ReadOptions& options) : m_text(text), m_options(options) {}

    std::optional<Value> ReadDocument(ReadError* error) {
        SkipWhitespace();
        std::optional<Value> value = ReadValue(0);
        if (value) {
            SkipWhitespace();
            // One document holds one value: "1 2" parses the 1 and is then refused as a whole.
            if (m_pos != m_text.size()) {
                Fail("unexpected text after the value");
                value.reset();
            }
        }
        if (!value && error) {
            *error = ReadError{1, 1, m_error.empty() ? "unreadable text" : m_error};
            for (std::size_t i = 0; i < m_errorPos && i < m_text.size(); ++i) {
                if (m_text[i] == '\n') {
                    ++error->line;
                    error->column = 1;
                } else {
                    ++error->column;
                }
            }
        }
        return value;
    }

private:
    std::optional<Value> ReadValue(std::size_t depth) {
        // The outermost value has depth 0 and scalars count too, so a maxDepth of 1 accepts [1]
        // but refuses [[1]]. This bounds the recursion, and with it the stack that deeply nested
        // text can use.
        if (depth > m_options.maxDepth) return Fail("nested too deeply");
        if (m_pos >= m_text.size()) return Fail("unexpected end of text");
        const char c = m_text[m_pos];
        switch (c) {
            case '{':
                return ReadObject(depth);
            case '[':
                return ReadArray(depth);
            case '"': {
                std::optional<std::string> text = ReadString();
                if (!text) return std::nullopt;
                return Value(std::move(*text));
            }
            case 't':
                return ReadLiteral("true", Value(true));
            case 'f':
                return ReadLiteral("false", Value(false));
            case 'n':
                return ReadLiteral("null", Value());
            default:
                break;
        }
        // A leading plus or point is let through here, which strict JSON does not allow; +5 and .5
        // are both read.
        if (c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9')) return ReadNumber();
        return Fail("unexpected character");
    }

    std::optional<Value> ReadObject(std::size_t depth) {
        ++m_pos;  // {
        Object object;
        SkipWhitespace();
        if (Consume('}')) return Value(std::move(object));
        while (true) {
            SkipWhitespace();
            // This is also reached after a comma, so a trailing comma as in {"a":1,} fails here.
            if (m_pos >= m_text.size() || m_text[m_pos] != '"') return Fail("expected a member name");
            std::optional<std::string> key = ReadString();
            if (!key) return std::nullopt;
            SkipWhitespace();
            if (!Consume(':')) return Fail("expected ':'");
            SkipWhitespace();
            std::optional<Value> member = ReadValue(depth + 1);
            if (!member) return std::nullopt;
            // A repeated name is not an error for the reader; each occurrence is passed to Set in
            // text order.
            object.Set(std::move(*key), std::move(*member));
            SkipWhitespace();
            if (Consume(',')) continue;
            if (Consume('}')) return Value(std::move(object));
            return Fail("expected ',' or '}'");
        }
    }

    std::optional<Value> ReadArray(std::size_t depth) {
        ++m_pos;  // [
        Array array;
        SkipWhitespace();
        if (Consume(']')) return Value(std::move(array));
        while (true) {
            SkipWhitespace();
            // After a comma another element is required, so [1,] fails on the closing bracket as
            // an unexpected character.
            std::optional<Value> element = ReadValue(depth + 1);
            if (!element) return std::nullopt;
            array.push_back(std::move(*element));
            SkipWhitespace();
            if (Consume(',')) continue;
            if (Consume(']')) return Value(std::move(array));
            return Fail("expected ',' or ']'");
        }
    }

    // Bytes outside escapes are copied as they are, so raw line breaks and other control
    // characters are accepted and the UTF-8 is not checked.
    std::optional<std::string> ReadString() {
        ++m_pos;  // opening quote
        std::string out;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            // The text ended right after a backslash; leaving the loop reports it as unterminated.
            if (m_pos >= m_text.size()) break;
            const char escape = m_text[m_pos++];
            switch (escape) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    std::optional<unsigned> unit = ReadHex4();
                    if (!unit) return FailText("bad \\u escape");
                    char32_t code = *unit;
                    // A high surrogate is joined with the escape right after it: D83D and DE00
                    // give 0x10000 + (0x3D << 10) + 0x200, which is U+1F600.
                    if (code >= 0xD800 && code <= 0xDBFF && m_pos + 1 < m_text.size() && m_text[m_pos] == '\\' &&
                        m_text[m_pos + 1] == 'u') {
                        const std::size_t save = m_pos;
                        m_pos += 2;
                        std::optional<unsigned> low = ReadHex4();
                        // If the second escape is not a low surrogate, it is rewound and read
                        // again by the outer loop, so it still yields its own character or its own
                        // error.
                        if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
                            code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
                        } else {
                            m_pos = save;  // a lone high surrogate; the next escape stands alone
                        }
                    }
                    // Surrogates left unpaired have no valid UTF-8 form, so each becomes the
                    // replacement character.
                    if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
                    Utf8::Append(out, code);
                    break;
                }
                default:
                    return FailText("unknown escape");
            }
        }
        return FailText("unterminated text");
    }

    // Builds the value four bits per digit, so 00e9 gives 233. m_pos moves only when all four
    // digits are valid, which leaves an error pointing at the first of them.
    std::optional<unsigned> ReadHex4() {
        if (m_pos + 4 > m_text.size()) return std::nullopt;
        unsigned value = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = m_text[m_pos + k];
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= static_cast<unsigned>(c - 'A' + 10);
            else
                return std::nullopt;
        }
        m_pos += 4;
        return value;
    }

    // Takes the longest run of number characters as one token and leaves the checking to the
    // parsers. So 1-2 is a single unreadable token, reported at its start, and not a 1 followed by
    // stray text.
    std::optional<Value> ReadNumber() {
        const std::size_t start = m_pos;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E') {
                ++m_pos;
            } else {
                break;
            }
        }
        const std::string_view token = m_text.substr(start, m_pos - start);
        // A point always means float. Whether 1e3 does depends on the options; without that marker
        // it goes to ParseInteger, which refuses the letter.
        const bool isFloat =
            token.find('.') != std::string_view::npos ||
            (m_options.floatMarker == FloatMarker::DotOrLowerE && token.find('e') != std::string_view::npos);
        if (isFloat) {
            std::optional<float> number = ParseFloat(token);
            if (!number) return FailAt(start, "unreadable number");
            return Value(*number);
        }
        if (m_options.exponentIntegers && token.find('E') != std::string_view::npos) {
            std::optional<std::int64_t> whole = ParseExponentInteger(token);
            if (!whole) return FailAt(start, "unreadable number");
            // The 32-bit range is symmetric here and below, so -2147483648 is held as a 64-bit
            // value.
            if (*whole >= -2147483647 && *whole <= 2147483647) return Value(static_cast<std::int32_t>(*whole));
            return Value(*whole);
        }
        std::optional<std::int64_t> number = ParseInteger(token);
        if (!number) return FailAt(start, "unreadable number");
        // Nine characters reach at most 999999999, which always fits 32 bits. Up to eleven, the
        // length of -2147483647, the value decides; a longer token gives a 64-bit value even when
        // leading zeros make the number small.
        if (token.size() <= 9) return Value(static_cast<std::int32_t>(*number));
        if (token.size() <= 11 && *number <= 2147483647 && *number >= -2147483647) {
            return Value(static_cast<std::int32_t>(*number));
        }
        return Value(*number);
    }

    // Sign, digits, optional fraction, optional exponent; at least one mantissa digit.
    static std::optional<float> ParseFloat(std::string_view token) {
        // The form is checked by hand before strtof sees it: .5 and 5. pass, while a lone point or
        // 1.e does not.
        std::size_t i = 0;
        if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
        std::size_t digits = 0;
        while (i < token.size() && token[i] >= '0' && token[i] <= '9') {
            ++i;
            ++digits;
        }
        if (i < token.size() && token[i] == '.') {
            ++i;
            while (i < token.size() && token[i] >= '0' && token[i] <= '9') {
                ++i;
                ++digits;
            }
        }
        if (digits == 0) return std::nullopt;
        if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
            ++i;
            if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
            std::size_t exponentDigits = 0;
            while (i < token.size() && token[i] >= '0' && token[i] <= '9') {
                ++i;
                ++exponentDigits;
            }
            if (exponentDigits == 0) return std::nullopt;
        }
        if (i != token.size()) return std::nullopt;
        // strtof needs a terminated string, and the token is only a view into the larger text.
        const std::string text(token);
        errno = 0;
        char* end = nullptr;
        const float value = std::strtof(text.c_str(), &end);
        // A number beyond float range, such as 1e39, turns infinite in strtof and is refused here.
        if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
        return value;
    }

    static std::optional<std::int64_t> ParseInteger(std::string_view token) {
        std::size_t i = 0;
        bool negative = false;
        if (i < token.size() && (token[i] == '-' || token[i] == '+')) {
            negative = token[i] == '-';
            ++i;
        }
        if (i == token.size()) return std::nullopt;
        std::uint64_t magnitude = 0;
        // Parsing into an unsigned type makes from_chars refuse a second sign, so --5 fails.
        // Overflow and leftover characters fail as well.
        const auto [end, result] = std::from_chars(token.data() + i, token.data() + token.size(), magnitude);
        if (result != std::errc() || end != token.data() + token.size()) return std::nullopt;
        if (negative) {
            // The negative side reaches one further than the positive, to 2^63. The unsigned
            // subtraction wraps to the matching bit pattern, where negating a signed value of that
            // size would overflow.
            if (magnitude > std::uint64_t{1} << 63) return std::nullopt;
            return static_cast<std::int64_t>(0 - magnitude);
        }
        if (magnitude > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<std::int64_t>(magnitude);
    }

    // Digits, "E", a sign and digits: the value when it is a whole number that fits.
    static std::optional<std::int64_t> ParseExponentInteger(std::string_view token) {
        // The caller has already found an E and ruled out a point. 12E+3 gives 12000 and 1500E-2
        // gives 15, while 15E-1 is refused because it is not whole.
        const std::size_t e = token.find('E');
        std::string_view mantissa = token.substr(0, e);
        std::string_view exponent = token.substr(e + 1);
        bool negative = false;
        if (!mantissa.empty() && (mantissa[0] == '-' || mantissa[0] == '+')) {
            negative = mantissa[0] == '-';
            mantissa.remove_prefix(1);
        }
        // The exponent's sign is required, so 1E5 is refused; the size test makes sure that
        // something follows the sign.
        if (exponent.size() < 2 || (exponent[0] != '+' && exponent[0] != '-')) return std::nullopt;
        const bool negativeExponent = exponent[0] == '-';
        exponent.remove_prefix(1);
        std::uint64_t magnitude = 0;
        unsigned power = 0;
        // Three exponent digits at most keep the loops below under a thousand steps.
        if (mantissa.empty() || exponent.size() > 3) return std::nullopt;
        auto [end, result] = std::from_chars(mantissa.data(), mantissa.data() + mantissa.size(), magnitude);
        if (result != std::errc() || end != mantissa.data() + mantissa.size()) return std::nullopt;
        const auto [exponentEnd, exponentResult] =
            std::from_chars(exponent.data(), exponent.data() + exponent.size(), power);
        if (exponentResult != std::errc() || exponentEnd != exponent.data() + exponent.size()) return std::nullopt;
        if (negativeExponent) {
            for (; power > 0; --power) {
                if (magnitude % 10 != 0) return std::nullopt;  // not a whole number
                magnitude /= 10;
            }
        }
        constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
        // A negative exponent has already counted power down to 0 and skips this loop. Zero stops
        // it at once, so 0E+999 is simply 0.
        for (; power > 0 && magnitude != 0; --power) {
            // Testing before multiplying keeps the product from wrapping: 1E+19 is refused when
            // magnitude has reached 10^18.
            if (magnitude > kLimit / 10) return std::nullopt;
            magnitude *= 10;
        }
        if (magnitude > (negative ? kLimit : kLimit - 1)) return std::nullopt;
        return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    }

    std::optional<Value> ReadLiteral(std::string_view word, Value value) {
        // substr shortens at the end of the text, so a cut-off "tru" just compares unequal. Only
        // the word's own length is compared; in "truex" the x is left for the caller to refuse.
        if (m_text.substr(m_pos, word.size()) != word) return Fail("unknown word");
        m_pos += word.size();
        return value;
    }

    void SkipWhitespace() {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++m_pos;
        }
    }

    // A mismatch leaves m_pos alone, so callers can try a comma first and then the closing
    // bracket.
    bool Consume(char c) {
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    std::nullopt_t Fail(const char* message) { return FailAt(m_pos, message); }
    std::nullopt_t FailText(const char* message) { return FailAt(m_pos, message); }
    // Only the first failure is kept, since it is the closest to the cause. nullopt_t converts to
    // any optional, which lets methods with different result types return this call directly.
    std::nullopt_t FailAt(std::size_t position, const char* message) {
        if (m_error.empty()) {
            m_error = message;
            m_errorPos = position;
        }
        return std::nullopt;
    }

    std::string_view m_text;
    const ReadOptions& m_options;
    std::size_t m_pos = 0;
    std::string m_error;
    std::size_t m_errorPos = 0;
};

}  // namespace

// error may be null, and it is written only when the result is empty; after a success it keeps its
// old contents.
std::optional<Value> Read(std::string_view text, const ReadOptions& options, ReadError* error) {
    Reader reader(text, options);
    return reader.ReadDocument(error);
}

}  // namespace Engine::Json
