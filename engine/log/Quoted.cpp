/*
 * Builds the quoted form in one pass over the bytes: ASCII characters are copied or escaped one at
 * a time, while anything from 0x80 up is decoded as UTF-8 and either copied whole or replaced.
 */
#include "engine/log/Quoted.h"

#include <cstdio>

#include "engine/text/Utf8.h"

namespace Engine {

std::string Quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        // Plain char may be signed; a byte such as 0xC3 would then be negative, miss the 0x80 test
        // and pass for a control character below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const Utf8::Decoded decoded = Utf8::DecodeAt(text, at, Utf8::Invalid::ReplaceMaximalPart);
            if (decoded.valid) {
                out.append(text.substr(at, decoded.length));
            } else {
                Utf8::Append(out, Utf8::kReplacement);
            }
            // The loop moves on by this length alone, so it must be at least 1 for ill-formed
            // input too.
            at += decoded.length;
            continue;
        }
        ++at;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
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
                if (byte < 0x20 || byte == 0x7F) {
                    char escape[8];
                    std::snprintf(escape, sizeof(escape), "\\x%02X", byte);
                    out += escape;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace Engine
