/*
 * Turns text from outside into a single printable log line. SafeLogText first has user info
 * removed from URLs, then EscapeLogText walks the bytes: printable ASCII passes, control bytes and
 * malformed UTF-8 become escapes, and well-formed characters stay as they are unless they affect
 * layout. Backslashes pass unchanged, so escaping a text twice gives the same result as once, but
 * the original cannot be rebuilt from it.
 */
#include "engine/log/LogText.h"

#include <cstdio>

#include "engine/net/UrlForDisplay.h"

namespace Engine {
namespace {

bool IsPlain(unsigned char byte) {
    return byte >= 0x20 && byte < 0x7F;
}

void AppendByteEscape(std::string& out, unsigned char byte) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\x%02x", byte);
    out += buffer;
}

void AppendCodeEscape(std::string& out, char32_t code) {
    char buffer[12];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(code));
    out += buffer;
}

// The length of the well-formed UTF-8 sequence at `at` with its code point, or 0.
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& code) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t minimum = 0;
    // C0 and C1 could only start overlong forms of ASCII, and leads above F4 would pass 10FFFF, so
    // neither is accepted.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // The minimum rejects overlong forms: E0 80 AF decodes to 0x2F, below 0x800. Surrogates and
    // values past 10FFFF, such as F4 90 80 80, are refused too.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// Characters that move or end a line, or turn the text after them around.
bool IsLayoutControl(char32_t code) {
    return (code >= 0x80 && code <= 0x9F) || code == 0x2028 || code == 0x2029 || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069) || code == 0x200E || code == 0x200F || code == 0x061C;
}

bool NeedsEscape(std::string_view text) {
    for (const char c : text) {
        // Any non-ASCII byte counts, so a text with "é" takes the slow path and still comes out
        // unchanged.
        if (!IsPlain(static_cast<unsigned char>(c))) return true;
    }
    return false;
}

}  // namespace

std::string EscapeLogText(std::string_view text) {
    if (!NeedsEscape(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (IsPlain(byte)) {
            out += static_cast<char>(byte);
            ++at;
            continue;
        }
        if (byte < 0x80) {
            switch (byte) {
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    AppendByteEscape(out, byte);
                    break;
            }
            ++at;
            continue;
        }
        char32_t code = 0;
        const std::size_t length = DecodeUtf8(text, at, code);
        if (length == 0) {
            // Only the lead byte is consumed, so a valid character right after it survives: E2 28
            // A1 becomes \xe2(\xa1.
            AppendByteEscape(out, byte);
            ++at;
            continue;
        }
        if (IsLayoutControl(code)) {
            AppendCodeEscape(out, code);
        } else {
            out.append(text.substr(at, length));
        }
        at += length;
    }
    return out;
}

std::string SafeLogText(std::string_view text) {
    // URLs are handled first so that RemoveUrlUserInfo sees the original bytes and not escapes.
    return EscapeLogText(RemoveUrlUserInfo(text));
}

}  // namespace Engine
